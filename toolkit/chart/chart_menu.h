// The chart's context menu: "Copy image" (Ctrl+C), "Save image…" (Ctrl+S) and, after a
// separator, "Restore view". The keys work while the chart has the focus, as the menu does
// for the chart alone. The picture jobs are TChartExport's; this only offers them.
#pragma once

class QAction;
class TChart;

class TChartMenu {
public:
    // Adds the actions to Chart and makes them its context menu.
    explicit TChartMenu(TChart& Chart);
    TChartMenu(const TChartMenu&) = delete;
    TChartMenu& operator=(const TChartMenu&) = delete;

    [[nodiscard]] QAction* CopyAction() const { return m_copy; }
    [[nodiscard]] QAction* SaveAction() const { return m_save; }
    [[nodiscard]] QAction* RestoreAction() const { return m_restore; }

    // Puts Action into the menu right after "Save image…", among the other ways to take the
    // picture out (a program's "Save animation…", say). Action's shortcut, if any, should
    // have Qt::WidgetShortcut as its context to work only while the chart has the focus, as
    // Ctrl+C and Ctrl+S do. The chart does not take ownership.
    void InsertAfterSave(QAction* Action);

private:
    TChart& m_chart;
    QAction* m_copy; // children of the chart, so they go with it
    QAction* m_save;
    QAction* m_separator; // before "Restore view": what is inserted after Save goes before it
    QAction* m_restore;
};
