// SPDX-License-Identifier: GPL-3.0-or-later
// The values' text: a cell as the window shows it, a copied rectangle as a spreadsheet pastes
// it, and the whole table as CSV, byte for byte.
#include "values_text.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The C locale stands in for English: a decimal point and no dependence on the machine's settings.
const QLocale English = QLocale::c();
const QLocale German(QLocale::German, QLocale::Germany);
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

struct TValueCase {
    const char* Name;
    double Value;
    QLocale Locale;
    // An empty QString compares equal to a null one, so a case expecting "" accepts either from
    // ValueText.
    QString Text;
};

TEST(ValuesText, AValueHasTwoDecimalsInTheLanguageGivenAndNothingWhenNotFinite)
{
    // Rounding can carry into the whole part: 0.999 to two decimals is 1.00. The infinite case
    // uses German to show that the empty text does not hang on the locale.
    const TValueCase Cases[] = {
        {"the bell's peak", 11.9683, English, "11.97"},
        {"in German", 11.9683, German, "11,97"},
        {"whole", 3, English, "3.00"},
        {"negative", -2.5, English, "-2.50"},
        {"rounded up to a whole", 0.999, English, "1.00"},
        {"not a number", NaN, English, ""},
        {"infinite", Infinity, German, ""},
        {"minus infinity", -Infinity, English, ""},
    };
    for (const TValueCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(ValueText(Case.Value, Case.Locale), Case.Text);
    }
}

// Two series of three points, the second one point short, as a chart may hold them.
TValuesTable Grid()
{
    // Row titles, column titles, then values row by row. The table has two kinds of gap: NaN at
    // row 1, column 1 is held but not finite, while row 2 ends after two values and has nothing at
    // column 2. Both must give an empty field, so later columns stay aligned.
    return {{"Series 1", "Series 2", "Series 3"},
            {"0", "1", "2"},
            {{0.5, 1.25, 2}, {3.126, NaN, -4}, {6, 7}}};
}

struct TCopyCase {
    const char* Name;
    TValuesTable Table;
    // First row, first column, last row, last column, counted from 0 with both ends included: {0,
    // 1, 1, 2} takes rows 0 and 1 of columns 1 and 2.
    TCellRange Range;
    QLocale Locale;
    QString Text;
};

TEST(ValuesText, ACopiedRectangleHasItsColumnTitlesThenEachRowsTitleAndValues)
{
    // Each expected text begins with a tab, the empty corner above the row titles, and its last
    // line ends in a line break too. A quote inside a quoted title is doubled.
    const TCopyCase Cases[] = {
        {"one cell", Grid(), {1, 2, 1, 2}, English, "\t2\nSeries 2\t-4.00\n"},
        {"a rectangle inside",
         Grid(),
         {0, 1, 1, 2},
         English,
         "\t1\t2\nSeries 1\t1.25\t2.00\nSeries 2\t\t-4.00\n"},
        {"the whole table, the short row's end empty",
         Grid(),
         {0, 0, 2, 2},
         English,
         "\t0\t1\t2\nSeries 1\t0.50\t1.25\t2.00\nSeries 2\t3.13\t\t-4.00\nSeries "
         "3\t6.00\t7.00\t\n"},
        {"in German", Grid(), {0, 0, 0, 1}, German, "\t0\t1\nSeries 1\t0,50\t1,25\n"},
        {"titles holding a tab, a quote or a line break are quoted",
         {{"a\tb", "say \"hi\"", "two\nlines"}, {"x\ty"}, {{1}, {2}, {3}}},
         {0, 0, 2, 0},
         English,
         "\t\"x\ty\"\n\"a\tb\"\t1.00\n\"say \"\"hi\"\"\"\t2.00\n\"two\nlines\"\t3.00\n"},
        {"a comma needs no quotes between tabs",
         {{"a, b"}, {"c"}, {{1}}},
         {0, 0, 0, 0},
         English,
         "\tc\na, b\t1.00\n"},
    };
    for (const TCopyCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(TabSeparatedText(Case.Table, Case.Range, Case.Locale), Case.Text);
    }
}

struct TCsvCase {
    const char* Name;
    TValuesTable Table;
    // Bytes rather than a QString, so the encoding of é and each CR LF are compared as well.
    QByteArray Text;
};

TEST(ValuesText, CsvHasDotDecimalsQuotedTitlesAndCrLfWhateverTheLanguage)
{
    // Four row titles over two rows of values: the last two rows still get one empty field per
    // column. Without columns the header is a bare line end, but an entirely empty table gives no
    // bytes at all.
    const TCsvCase Cases[] = {
        {"the grid", Grid(),
         ",0,1,2\r\nSeries 1,0.50,1.25,2.00\r\nSeries 2,3.13,,-4.00\r\nSeries 3,6.00,7.00,\r\n"},
        {"titles holding a comma, a quote or a line break; others as they are",
         {{"a,b", "say \"hi\"", "two\r\nlines", " spaced "}, {"x,y", "é"}, {{1, 2}, {3, 4}}},
         ",\"x,y\",é\r\n\"a,b\",1.00,2.00\r\n\"say \"\"hi\"\"\",3.00,4.00\r\n"
         "\"two\r\nlines\",,\r\n spaced ,,\r\n"},
        // A reader takes a carriage return alone for the end of a record, as RFC 4180's CRLF.
        {"a lone carriage return is quoted as a line break is",
         {{"one\rline"}, {"x\ry"}, {{1}}},
         ",\"x\ry\"\r\n\"one\rline\",1.00\r\n"},
        {"rows without points",
         {{"Series 1", "Series 2"}, {}, {{}, {}}},
         "\r\nSeries 1\r\nSeries 2\r\n"},
        {"nothing at all", {}, ""},
    };
    for (const TCsvCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // No locale is passed: a decimal comma would clash with the field separator.
        EXPECT_EQ(CommaSeparatedText(Case.Table), Case.Text);
    }
}

} // namespace
