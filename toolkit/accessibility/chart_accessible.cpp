// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_accessible.h"

#include <QWidget>

TChartAccessible::TChartAccessible(TAccessibleChart& Chart)
    : QAccessibleWidget(&Chart.ChartWidget(), QAccessible::Chart), m_chart(Chart)
{
}

QString TChartAccessible::text(QAccessible::Text Type) const
{
    switch (Type) {
    case QAccessible::Name:
        if (const QString Name = QAccessibleWidget::text(Type); !Name.isEmpty())
            return Name;
        return m_chart.TitleText();
    case QAccessible::Description: {
        // What it draws, then its keys: the tooltip, which a keyboard user never sees, is only
        // the help text, and screen readers read the description where the chart is read.
        const QString Owners = widget()->accessibleDescription();
        return (Owners.isEmpty() ? m_chart.DescribeDrawing() : Owners) + u' ' +
               m_chart.DescribeKeyboard();
    }
    case QAccessible::Help:
        if (const QString Help = QAccessibleWidget::text(Type); !Help.isEmpty())
            return Help;
        return widget()->toolTip();
    default:
        return QAccessibleWidget::text(Type);
    }
}
