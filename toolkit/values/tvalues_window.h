// SPDX-License-Identifier: GPL-3.0-or-later
// The values window: a table of numbers that a screen reader reads as it reads a spreadsheet.
// One row per row title, one column per column title, each cell the value with two decimals
// in the window's language. The arrow keys move from cell to cell, and the screen reader
// speaks each cell with its row and column headers (Qt's accessible table of a QTableView);
// Shift with them, or the mouse, selects a rectangle. Ctrl+C copies the selection, or the
// current cell, with its headers as tab-separated text for a spreadsheet; "Save as CSV…"
// (Ctrl+S) writes the whole table as CSV. The status line under the table says what a copy
// or a save did, and screen readers speak it (TNotice). Escape closes the window.
//
// A window of its own, not modal, owned by its parent: it goes when the parent goes, and an
// open values window does not keep the application running once the main window has closed.
// It takes its language and font from the parent. It shows what it was last given: the owner
// calls Update with a new table when its values have changed (after a run, say, not at every
// frame of it) and when the window is opened.
//
//   auto* Values = new TValuesWindow(MainWindow);
//   Values->Update(Table);
//   Values->Open();
#pragma once

#include "save_file_dialog.h"
#include "terror.h"
#include "values_text.h"

#include <QWidget>

#include <optional>

class QAction;
class QPushButton;
class QTableView;
class TNotice;
class TValuesModel;

class TValuesWindow final : public QWidget {
    Q_OBJECT

public:
    explicit TValuesWindow(QWidget* Parent);

    // Shows Table. The current cell stays where it was if the table still has it, else it
    // moves to the nearest cell there is.
    void Update(TValuesTable Table);
    // Shows the window, raised and active, with the keyboard focus on the table and a current
    // cell, which a screen reader then reads.
    void Open();

    // Ctrl+C: the selection's rectangle (of all the cells selected), or the current cell,
    // with its headers, to the clipboard as TabSeparatedText.
    void CopySelection();
    // Save as CSV…: asks for a file (TSaveFileDialog) and writes the whole table; a failure is
    // told in a warning box with the system's reason, a success in the status line.
    void SaveAsCsv();
    // Writes the whole table as CSV to FileName, whole or not at all (WriteWholeFile).
    [[nodiscard]] TError SaveTo(const QString& FileName) const;

    [[nodiscard]] QTableView* TableView() const { return m_view; }
    [[nodiscard]] const TValuesModel& Model() const { return *m_model; }
    [[nodiscard]] TNotice* Notice() const { return m_notice; }
    [[nodiscard]] QPushButton* SaveButton() const { return m_saveButton; }
    // The save question, which tests answer themselves.
    [[nodiscard]] TSaveFileDialog& SaveDialog() { return m_dialog; }

    bool eventFilter(QObject* Watched, QEvent* Event) override;

protected:
    void changeEvent(QEvent* Event) override;

private:
    // The cells a copy takes: the rectangle around the selection, else the current cell.
    [[nodiscard]] std::optional<TCellRange> CopiedRange() const;
    // One width for every column, wide enough for its title and the widest value, and rows
    // as high as the text.
    void FitColumns();
    // Tells assistive technology that the current cell has the focus, as Qt does only when
    // the current cell changes: a screen reader coming to the table then reads the cell, not
    // only the table.
    void TellCurrentCell();

    TValuesModel* m_model;
    QTableView* m_view;
    QPushButton* m_saveButton;
    TNotice* m_notice;
    TSaveFileDialog m_dialog;
};
