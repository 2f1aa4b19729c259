// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_menu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QStyleHints>
#include <QWidget>

#include <utility>

namespace {

// The shortcut after a tab, where the platform shows shortcuts in context menus: the menu
// shows it as before, and a screen reader reads it with the item.
void ShowShortcut(QAction& Action)
{
    if (Action.shortcut().isEmpty() ||
        !QGuiApplication::styleHints()->showShortcutsInContextMenus())
        return;
    Action.setText(Action.text() + u'\t' + Action.shortcut().toString(QKeySequence::NativeText));
}

} // namespace

TChartMenu::TChartMenu(QWidget& Chart, TChartMenuJobs Jobs)
    : m_chart(Chart),
      m_copy(new QAction(QCoreApplication::translate("TChartMenu", "Copy image"), &Chart)),
      m_save(new QAction(QCoreApplication::translate("TChartMenu", "Save image…"), &Chart)),
      m_separator(new QAction(&Chart)),
      m_showValues(new QAction(QCoreApplication::translate("TChartMenu", "Show values…"), &Chart)),
      m_restore(new QAction(QCoreApplication::translate("TChartMenu", "Restore view"), &Chart)),
      m_menu(new QMenu(&Chart))
{
    // Only while the chart has the focus: elsewhere Ctrl+C belongs to whatever has it.
    m_copy->setShortcut(QKeySequence::Copy);
    m_save->setShortcut(QKeySequence::Save);
    m_showValues->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    for (QAction* Action : {m_copy, m_save, m_showValues}) {
        Action->setShortcutContext(Qt::WidgetShortcut);
        ShowShortcut(*Action);
    }
    m_separator->setSeparator(true);
    QObject::connect(m_copy, &QAction::triggered, &Chart, std::move(Jobs.CopyImage));
    QObject::connect(m_save, &QAction::triggered, &Chart, std::move(Jobs.SaveImage));
    QObject::connect(m_showValues, &QAction::triggered, &Chart, std::move(Jobs.ShowValues));
    QObject::connect(m_restore, &QAction::triggered, &Chart, std::move(Jobs.RestoreView));
    // On the chart for their shortcuts; the kept menu shows them.
    Chart.addActions({m_copy, m_save, m_showValues, m_restore});
    m_menu->addActions({m_copy, m_save, m_separator, m_showValues, m_restore});
}

void TChartMenu::InsertAfterSave(QAction* Action)
{
    ShowShortcut(*Action);
    m_chart.addAction(Action);
    m_menu->insertAction(m_pictureSize ? m_pictureSize : m_separator, Action);
}

void TChartMenu::AddPictureSize(QMenu* Submenu)
{
    m_pictureSize = Submenu->menuAction();
    m_menu->insertAction(m_separator, m_pictureSize);
}

void TChartMenu::AddSection(const QList<QAction*>& Actions)
{
    auto* Separator = new QAction(&m_chart);
    Separator->setSeparator(true);
    m_menu->addAction(Separator);
    for (QAction* Action : Actions) {
        if (QMenu* Submenu = Action->menu()) {
            for (QAction* Item : Submenu->actions()) {
                ShowShortcut(*Item);
                m_chart.addAction(Item);
            }
        } else {
            ShowShortcut(*Action);
            m_chart.addAction(Action);
        }
        m_menu->addAction(Action);
    }
}

void TChartMenu::SetItemText(QAction& Action, const QString& Text)
{
    Action.setText(Text);
    ShowShortcut(Action);
}

void TChartMenu::Open(const QContextMenuEvent& Request)
{
    m_menu->popup(Request.globalPos());
    if (Request.reason() == QContextMenuEvent::Keyboard)
        m_menu->setActiveAction(m_menu->actions().constFirst());
}
