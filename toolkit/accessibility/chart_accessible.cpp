// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_accessible.h"

#include <QWidget>

// Picks the name, description and help from the base class's answer, the chart and the tooltip,
// and leaves other kinds of text to QAccessibleWidget; it keeps a reference to the chart, which
// must outlive it.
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
        // Tested first, so the owner's words are held back as well as the drawing's.
        if (m_chart.JustReturned())
            return {};
        const QString Owners = widget()->accessibleDescription();
        const QString Drawn = m_chart.DescribeDrawing();
        return Owners.isEmpty() ? Drawn : Drawn + u' ' + Owners;
    }
    case QAccessible::Help:
        if (const QString Help = QAccessibleWidget::text(Type); !Help.isEmpty())
            return Help;
        return widget()->toolTip();
    default:
        return QAccessibleWidget::text(Type);
    }
}
