// SPDX-License-Identifier: GPL-3.0-or-later
// The list of keys, opened by F1 anywhere in the window and by Keys… in the chart's menu: one
// key a line, grouped as the README's table groups them (anywhere, the size field, Start, the
// chart, exploring), in a read-only text that a screen reader reads line by line with the
// arrow keys and a sighted user takes in at a glance. Escape or Close closes it, and the focus
// goes back where it was.
#pragma once

#include <QDialog>
#include <QString>

#include <vector>

class QPlainTextEdit;

// The keys a group of them names, and what they do.
struct TKeyRow {
    QString Keys;
    QString What;
};
struct TKeyGroup {
    QString Title;
    std::vector<TKeyRow> Rows;
};

// The program's keys, grouped.
[[nodiscard]] std::vector<TKeyGroup> ProgramKeys();
// The groups as the list shows them: a group's title on its own line, then a line a key,
// "F1: this list of keys.".
[[nodiscard]] QString KeyListText(const std::vector<TKeyGroup>& Groups);

class TKeysWindow final : public QDialog {
    Q_OBJECT

public:
    explicit TKeysWindow(QWidget* Parent);

    // Shows the list, raised and active, with the focus on its first line.
    void Open();

    [[nodiscard]] QPlainTextEdit* List() const { return m_list; }

private:
    QPlainTextEdit* m_list;
};
