// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_menu.h"

#include "chart_view_control.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLocale>
#include <QMenu>
#include <QStyleHints>
#include <QWidget>

#include <utility>

namespace {

// The shortcut after a tab, where the platform shows shortcuts in context menus: the menu
// shows it as before, and a screen reader reads it with the item.
void ShowShortcut(QAction& Action)
{
    // Without a shortcut there would be only a bare tab to add, so the text stays as it is.
    if (Action.shortcut().isEmpty() ||
        !QGuiApplication::styleHints()->showShortcutsInContextMenus())
        return;
    // The menu draws what follows the tab in its shortcut column: "Show values…" becomes "Show
    // values…", a tab, "Ctrl+T". The shortcut is appended to whatever text is there, so it must be
    // set before this call, and a second call on the same text would add it again.
    Action.setText(Action.text() + u'\t' + Action.shortcut().toString(QKeySequence::NativeText));
}

} // namespace

// The two submenus take m_menu as their parent, so they are made in the body, once it exists. The
// lambdas connected in them keep this and read m_jobs when an item is triggered, so this object
// has to live as long as its items can be triggered.
TChartMenu::TChartMenu(QWidget& Chart, TChartMenuJobs Jobs)
    : m_chart(Chart),
      m_copy(new QAction(QCoreApplication::translate("TChartMenu", "Copy image"), &Chart)),
      m_save(new QAction(QCoreApplication::translate("TChartMenu", "Save image…"), &Chart)),
      m_separator(new QAction(&Chart)),
      m_showValues(new QAction(QCoreApplication::translate("TChartMenu", "Show values…"), &Chart)),
      m_restore(new QAction(QCoreApplication::translate("TChartMenu", "Restore view"), &Chart)),
      m_jobs(std::move(Jobs)), m_menu(new QMenu(&Chart))
{
    // Only while the chart has the focus: elsewhere Ctrl+C belongs to whatever has it.
    m_copy->setShortcut(QKeySequence::Copy);
    m_save->setShortcut(QKeySequence::Save);
    m_showValues->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    // "Restore view" has no shortcut here, so it is left out of this loop.
    for (QAction* Action : {m_copy, m_save, m_showValues}) {
        Action->setShortcutContext(Qt::WidgetShortcut);
        ShowShortcut(*Action);
    }
    m_separator->setSeparator(true);
    // These four connections hold their own copies of the jobs, taken now.
    QObject::connect(m_copy, &QAction::triggered, &Chart, m_jobs.CopyImage);
    QObject::connect(m_save, &QAction::triggered, &Chart, m_jobs.SaveImage);
    QObject::connect(m_showValues, &QAction::triggered, &Chart, m_jobs.ShowValues);
    QObject::connect(m_restore, &QAction::triggered, &Chart, m_jobs.RestoreView);
    // The items go onto the chart for their shortcuts to work; the kept menu shows them.
    Chart.addActions({m_copy, m_save, m_showValues, m_restore});
    m_menu->addActions({m_copy, m_save, m_separator, m_showValues, m_restore});
    m_depth = m_menu->addMenu(MakeDepthMenu());
    m_colours = m_menu->addMenu(MakeColoursMenu());
    // Only possible after MakeDepthMenu has created the two actions; on the chart itself, D and
    // Shift+D work with the menu closed.
    Chart.addActions({m_deeper, m_shallower});
}

QMenu* TChartMenu::MakeDepthMenu()
{
    auto* Depth = new QMenu(QCoreApplication::translate("TChartMenu", "Depth"), m_menu);
    m_deeper = new QAction(QCoreApplication::translate("TChartMenu", "Deeper"), &m_chart);
    m_shallower = new QAction(QCoreApplication::translate("TChartMenu", "Shallower"), &m_chart);
    m_deeper->setShortcut(QKeySequence(Qt::Key_D));
    m_shallower->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_D));
    for (QAction* Action : {m_deeper, m_shallower}) {
        Action->setShortcutContext(Qt::WidgetShortcut);
        // Held down, the key steps on.
        Action->setAutoRepeat(true);
        ShowShortcut(*Action);
    }
    QObject::connect(m_deeper, &QAction::triggered, &m_chart, [this] { m_jobs.StepDepth(1); });
    QObject::connect(m_shallower, &QAction::triggered, &m_chart, [this] { m_jobs.StepDepth(-1); });
    Depth->addActions({m_deeper, m_shallower});
    Depth->addSeparator();
    // The group is exclusive by default, so choosing one depth unchecks the one before.
    auto* Choices = new QActionGroup(Depth);
    const QLocale Locale = m_chart.locale();
    for (const int Percent : TViewLimits::DepthStops) {
        const QString Number = Locale.toString(Percent);
        const QString Text =
            Percent == TView3DSettings::FlatDepth
                ? QCoreApplication::translate("TChartMenu", "%1 percent, as stored").arg(Number)
            : Percent == TView3DSettings::MaxDepth
                ? QCoreApplication::translate("TChartMenu", "%1 percent, a square floor")
                      .arg(Number)
                : QCoreApplication::translate("TChartMenu", "%1 percent").arg(Number);
        QAction* Choice = Depth->addAction(Text);
        Choice->setCheckable(true);
        Choices->addAction(Choice);
        QObject::connect(Choice, &QAction::triggered, &m_chart,
                         [this, Percent] { m_jobs.SetDepth(Percent); });
        // Kept in the order of DepthStops, since ShowChoices pairs the two by index.
        m_depthChoices.push_back(Choice);
    }
    // The depth may change by key while the menu is closed, so the check marks are set at each
    // opening.
    QObject::connect(Depth, &QMenu::aboutToShow, &m_chart, [this] { ShowChoices(); });
    return Depth;
}

QMenu* TChartMenu::MakeColoursMenu()
{
    auto* Colours = new QMenu(QCoreApplication::translate("TChartMenu", "Colours"), m_menu);
    auto* Choices = new QActionGroup(Colours);
    // The order has to match the values of TColourLook: ShowChoices compares an item's index with
    // the value of the look in use.
    const std::pair<TColourLook, QString> Looks[] = {
        {TColourLook::Series, QCoreApplication::translate("TChartMenu", "Series colours")},
        {TColourLook::HighContrast, QCoreApplication::translate("TChartMenu", "High contrast")},
        {TColourLook::Height, QCoreApplication::translate("TChartMenu", "Colours by height")},
    };
    for (const auto& [Look, Text] : Looks) {
        QAction* Choice = Colours->addAction(Text);
        Choice->setCheckable(true);
        Choices->addAction(Choice);
        QObject::connect(Choice, &QAction::triggered, &m_chart,
                         [this, Look = Look] { m_jobs.SetColours(Look); });
        m_colourChoices.push_back(Choice);
    }
    QObject::connect(Colours, &QMenu::aboutToShow, &m_chart, [this] { ShowChoices(); });
    return Colours;
}

void TChartMenu::ShowChoices()
{
    const TChartSettings Settings = m_jobs.Settings();
    // A depth that is none of the stops leaves all these items unchecked. setChecked does not emit
    // triggered, so updating the marks never calls SetDepth or SetColours.
    for (std::size_t I = 0; I < m_depthChoices.size(); ++I)
        m_depthChoices[I]->setChecked(TViewLimits::DepthStops[I] == Settings.View.Chart3DPercent);
    for (std::size_t I = 0; I < m_colourChoices.size(); ++I)
        m_colourChoices[I]->setChecked(int(I) == int(Settings.Colours));
}

void TChartMenu::InsertAfterSave(QAction* Action)
{
    ShowShortcut(*Action);
    m_chart.addAction(Action);
    // Inserting before a fixed item keeps the order of the calls: A and then B gives "Save
    // image…", A, B, and then the picture size or, without one, the separator.
    m_menu->insertAction(m_pictureSize ? m_pictureSize : m_separator, Action);
}

void TChartMenu::AddPictureSize(QMenu* Submenu)
{
    // A submenu stands in its parent menu as its menuAction, which from now on is the place
    // InsertAfterSave inserts before.
    m_pictureSize = Submenu->menuAction();
    m_menu->insertAction(m_separator, m_pictureSize);
}

void TChartMenu::AddSection(const QList<QAction*>& Actions)
{
    auto* Separator = new QAction(&m_chart);
    Separator->setSeparator(true);
    m_menu->addAction(Separator);
    for (QAction* Action : Actions) {
        // An action with a menu only opens it, so the shortcuts to put on the chart are those of
        // its items. This goes one level down: a submenu inside the submenu is not entered.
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
    // Replacing the whole text drops the old tab and shortcut, so ShowShortcut adds it just once.
    Action.setText(Text);
    ShowShortcut(Action);
}

void TChartMenu::Open(const QContextMenuEvent& Request)
{
    // popup returns at once and the menu runs in the normal event loop, so the first item can be
    // made active on the open menu.
    m_menu->popup(Request.globalPos());
    if (Request.reason() == QContextMenuEvent::Keyboard)
        m_menu->setActiveAction(m_menu->actions().constFirst());
}
