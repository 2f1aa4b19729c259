// SPDX-License-Identifier: GPL-3.0-or-later
// A table of numbers with titled rows and columns, and the text made of it: a cell as the
// values window shows it, a rectangle of cells with their headers for a spreadsheet's paste,
// and the whole table as CSV. Qt Core only, so the text is tested apart from any widget.
#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <vector>

// Values[Row][Column], one row per row title, one column per column title. A row shorter
// than the titles has empty cells at its end; a value that is not finite is an empty cell
// too (a chart does not draw it).
struct TValuesTable {
    std::vector<QString> RowTitles;
    std::vector<QString> ColumnTitles;
    std::vector<std::vector<double>> Values;

    [[nodiscard]] int RowCount() const { return int(RowTitles.size()); }
    [[nodiscard]] int ColumnCount() const { return int(ColumnTitles.size()); }
    // The value at Row, Column; NaN where there is none.
    [[nodiscard]] double Value(int Row, int Column) const;
};

// A rectangle of cells, both corners included.
struct TCellRange {
    int Top = 0;
    int Left = 0;
    int Bottom = 0;
    int Right = 0;
};

// Value with two decimals in Locale ("11.97", in German "11,97"); empty when not finite.
[[nodiscard]] QString ValueText(double Value, const QLocale& Locale);

// The cells of Range with their headers as tab-separated lines, as spreadsheets paste them:
// first an empty corner and the titles of Range's columns, then for each of its rows the
// row's title and its cells as ValueText writes them in Locale. Each line ends in "\n". A
// title holding a tab, a line break or a quote is quoted as in CSV. Range must lie inside
// Table.
[[nodiscard]] QString TabSeparatedText(const TValuesTable& Table, const TCellRange& Range,
                                       const QLocale& Locale);

// The whole table as CSV (RFC 4180) in UTF-8, laid out as TabSeparatedText lays out the whole
// table: values with two decimals and a decimal point whatever the language, empty fields
// for empty cells, a title quoted when it holds a comma, a quote or a line break, each
// record ending in CR LF. Empty for a table without rows and columns.
[[nodiscard]] QByteArray CommaSeparatedText(const TValuesTable& Table);
