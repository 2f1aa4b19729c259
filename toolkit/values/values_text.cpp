// SPDX-License-Identifier: GPL-3.0-or-later
#include "values_text.h"

#include <cmath>
#include <limits>

namespace {

// Field as RFC 4180 writes one: in quotes, its quotes doubled, when it holds Separator, a
// quote or a line break; as it is otherwise.
QString Field(const QString& Text, QChar Separator)
{
    // Separator is tab for the paste and comma for CSV, so a title "a,b" is quoted only in CSV.
    const bool Quoted = Text.contains(Separator) || Text.contains(u'"') || Text.contains(u'\n') ||
                        Text.contains(u'\r');
    if (!Quoted)
        return Text;
    // replace works in place and Text is const, so the quotes are doubled in a copy: 5" pipe
    // becomes "5"" pipe".
    QString Copy = Text;
    return u'"' + Copy.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

double TValuesTable::Value(int Row, int Column) const
{
    // The row is tested before its length is read, and negatives before the casts, which would
    // turn -1 into a huge index. The column is held against this row's own length, so a short row
    // gives NaN under a title it doesn't reach.
    if (Row < 0 || Column < 0 || Row >= int(Values.size()) ||
        Column >= int(Values[std::size_t(Row)].size()))
        return std::numeric_limits<double>::quiet_NaN();
    return Values[std::size_t(Row)][std::size_t(Column)];
}

QString ValueText(double Value, const QLocale& Locale)
{
    return std::isfinite(Value) ? Locale.toString(Value, 'f', 2) : QString();
}

QString TabSeparatedText(const TValuesTable& Table, const TCellRange& Range, const QLocale& Locale)
{
    QString Text;
    // Titles are indexed unchecked, unlike Value. A default TCellRange is one cell, not none, so
    // an empty table has no valid Range.
    for (int Column = Range.Left; Column <= Range.Right; ++Column)
        Text += u'\t' + Field(Table.ColumnTitles[std::size_t(Column)], u'\t');
    Text += u'\n';
    for (int Row = Range.Top; Row <= Range.Bottom; ++Row) {
        Text += Field(Table.RowTitles[std::size_t(Row)], u'\t');
        for (int Column = Range.Left; Column <= Range.Right; ++Column)
            Text += u'\t' + ValueText(Table.Value(Row, Column), Locale);
        Text += u'\n';
    }
    return Text;
}

QByteArray CommaSeparatedText(const TValuesTable& Table)
{
    // Without this an empty table would come out as a lone CR LF; one with only column titles
    // still gets its header record.
    if (Table.RowCount() == 0 && Table.ColumnCount() == 0)
        return {};
    static const QByteArray LineEnd = QByteArrayLiteral("\r\n");
    QByteArray Text;
    for (const QString& Title : Table.ColumnTitles)
        Text += ',' + Field(Title, u',').toUtf8();
    Text += LineEnd;
    for (int Row = 0; Row < Table.RowCount(); ++Row) {
        Text += Field(Table.RowTitles[std::size_t(Row)], u',').toUtf8();
        for (int Column = 0; Column < Table.ColumnCount(); ++Column) {
            Text += ',';
            // The comma is already written, so an empty cell keeps later ones in their columns.
            // QByteArray::number ignores the locale: a decimal comma would split 11.97 into two
            // fields.
            if (const double Value = Table.Value(Row, Column); std::isfinite(Value))
                Text += QByteArray::number(Value, 'f', 2);
        }
        Text += LineEnd;
    }
    return Text;
}
