// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's context menu: "Copy image" (Ctrl+C), "Save image…" (Ctrl+S), "Picture size"
// (the size they take) and, after a separator, "Show values…" (Ctrl+T), "Restore view", the
// box's "Depth" (Deeper, D; Shallower, Shift+D; and the depths to choose) and the "Colours" (the
// series', high contrast, by height). The keys work while the chart has the focus, as the menu
// does for the chart alone. The jobs are the chart's; this only offers them, and knows the chart
// as a widget with those jobs.
//
// The menu is made once and kept: the accessible items Qt makes for its actions keep the menu
// they were first read in, and a menu made anew at each opening would leave them with a
// deleted one. Each item's text carries its shortcut after a tab, as Qt's own text-field menu
// has it, so a screen reader reads it with the item.
#pragma once

#include "chart_settings.h"

#include <QList>

#include <functional>
#include <vector>

class QAction;
class QActionGroup;
class QContextMenuEvent;
class QMenu;
class QString;
class QWidget;

// What the menu's items do.
struct TChartMenuJobs {
    std::function<void()> CopyImage;
    std::function<void()> SaveImage;
    std::function<void()> ShowValues;
    std::function<void()> RestoreView;
    // The box's depth Steps stops deeper (negative: shallower), or to Percent.
    std::function<void(int Steps)> StepDepth;
    std::function<void(int Percent)> SetDepth;
    std::function<void(TColourLook Look)> SetColours;
    // The chart's settings now, for the items to show the depth and the colours chosen.
    std::function<TChartSettings()> Settings;
};

class TChartMenu {
public:
    TChartMenu(QWidget& Chart, TChartMenuJobs Jobs);
    TChartMenu(const TChartMenu&) = delete;
    TChartMenu& operator=(const TChartMenu&) = delete;

    [[nodiscard]] QAction* CopyAction() const { return m_copy; }
    [[nodiscard]] QAction* SaveAction() const { return m_save; }
    [[nodiscard]] QAction* ShowValuesAction() const { return m_showValues; }
    [[nodiscard]] QAction* RestoreAction() const { return m_restore; }
    // The Depth submenu's items: Deeper, Shallower, and a depth each of Depths.
    [[nodiscard]] QAction* DepthAction() const { return m_depth; }
    [[nodiscard]] QAction* DeeperAction() const { return m_deeper; }
    [[nodiscard]] QAction* ShallowerAction() const { return m_shallower; }
    [[nodiscard]] const std::vector<QAction*>& DepthChoices() const { return m_depthChoices; }
    // The Colours submenu's items, in TColourLook's order.
    [[nodiscard]] QAction* ColoursAction() const { return m_colours; }
    [[nodiscard]] const std::vector<QAction*>& ColourChoices() const { return m_colourChoices; }
    [[nodiscard]] QMenu* Menu() const { return m_menu; }

    // Puts Action into the menu right after "Save image…", among the other ways to take the
    // picture out (a program's "Save animation…", say), and its shortcut onto the chart.
    // Action's shortcut, if any, should have Qt::WidgetShortcut as its context to work only
    // while the chart has the focus, as Ctrl+C and Ctrl+S do. The chart does not take
    // ownership.
    void InsertAfterSave(QAction* Action);
    // Puts Submenu, the sizes pictures are taken at, last among the ways to take the picture
    // out: what InsertAfterSave puts in goes before it. The chart does not take ownership.
    void AddPictureSize(QMenu* Submenu);
    // Puts Actions at the end of the menu, after a separator: a program's own jobs on the
    // chart. Their shortcuts, and those of a submenu's items (an action with a menu), go onto
    // the chart as InsertAfterSave's do. The chart does not take ownership.
    void AddSection(const QList<QAction*>& Actions);
    // Gives an item of the menu another text, its shortcut still shown after it.
    static void SetItemText(QAction& Action, const QString& Text);

    // Opens the menu where Request says: a right-click at the pointer, the Menu key or
    // Shift+F10 at the chart. Opened by a key, it starts on its first item, which a screen
    // reader then reads, and the keys that follow move in the menu.
    void Open(const QContextMenuEvent& Request);

private:
    // The submenus' checked items follow the settings.
    void ShowChoices();
    QMenu* MakeDepthMenu();
    QMenu* MakeColoursMenu();

    QWidget& m_chart;
    QAction* m_copy; // children of the chart, so they go with it
    QAction* m_save;
    QAction* m_separator;             // what is inserted after Save goes before it
    QAction* m_pictureSize = nullptr; // and before this, once it is there
    QAction* m_showValues;
    QAction* m_restore;
    TChartMenuJobs m_jobs;
    QAction* m_depth = nullptr; // the submenus' own items
    QAction* m_deeper = nullptr;
    QAction* m_shallower = nullptr;
    std::vector<QAction*> m_depthChoices;
    QAction* m_colours = nullptr;
    std::vector<QAction*> m_colourChoices;
    QMenu* m_menu;
};
