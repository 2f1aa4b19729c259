#include "chart_menu.h"

#include "tchart.h"

#include <QAction>
#include <QKeySequence>

TChartMenu::TChartMenu(TChart& Chart)
    : m_chart(Chart), m_copy(new QAction(QStringLiteral("Copy image"), &Chart)),
      m_save(new QAction(QStringLiteral("Save image…"), &Chart)), m_separator(new QAction(&Chart)),
      m_restore(new QAction(QStringLiteral("Restore view"), &Chart))
{
    // Only while the chart has the focus: elsewhere Ctrl+C belongs to whatever has it.
    m_copy->setShortcut(QKeySequence::Copy);
    m_copy->setShortcutContext(Qt::WidgetShortcut);
    m_save->setShortcut(QKeySequence::Save);
    m_save->setShortcutContext(Qt::WidgetShortcut);
    m_separator->setSeparator(true);
    QObject::connect(m_copy, &QAction::triggered, &Chart, [&Chart] { Chart.Export().CopyImage(); });
    QObject::connect(m_save, &QAction::triggered, &Chart, [&Chart] { Chart.Export().SaveImage(); });
    QObject::connect(m_restore, &QAction::triggered, &Chart,
                     [&Chart] { Chart.RestoreStoredView(); });
    Chart.addActions({m_copy, m_save, m_separator, m_restore});
    Chart.setContextMenuPolicy(Qt::ActionsContextMenu);
}

void TChartMenu::InsertAfterSave(QAction* Action)
{
    m_chart.insertAction(m_separator, Action);
}
