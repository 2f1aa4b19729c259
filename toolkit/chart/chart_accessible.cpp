// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_accessible.h"

#include "chart_description.h"
#include "chart_layout.h"
#include "chart_scale.h"
#include "tchart.h"

#include <QLocale>
#include <QPointer>
#include <QWidget>

#include <cmath>

namespace {

using TCellKind = TChartAccessible::TCellKind;

// A cell of the chart's table, or a header cell. It reads the chart when asked, so it tells
// the values on screen; it stays valid while the chart lives (a cell beyond the values now
// drawn reads empty), so a screen reader is never handed an object whose widget is gone.
class TChartCellAccessible final : public QAccessibleInterface,
                                   public QAccessibleTableCellInterface {
public:
    // Cells are made by TChartAccessible::Cell only. The table is held by plain reference, which
    // holds because the table drops its cells in its destructor; the chart is held by a guarded
    // pointer, which the methods test before reading it.
    TChartCellAccessible(const TChartAccessible& Table, TChart& Chart, TCellKind Kind, int Row,
                         int Column)
        : m_table(Table), m_chart(&Chart), m_kind(Kind), m_row(Row), m_column(Column)
    {
    }

    // Follows the chart alone: a cell whose row or column has since gone is still valid and has an
    // empty text.
    [[nodiscard]] bool isValid() const override { return !m_chart.isNull(); }
    [[nodiscard]] QObject* object() const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_chart.data());
    }
    [[nodiscard]] QAccessibleInterface* child(int) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    [[nodiscard]] QRect rect() const override
    {
        // The values have no place of their own on screen: the chart's.
        return m_chart ? QRect(m_chart->mapToGlobal(QPoint()), m_chart->size()) : QRect();
    }
    [[nodiscard]] QAccessible::Role role() const override
    {
        switch (m_kind) {
        case TCellKind::RowHeader:
            return QAccessible::RowHeader;
        case TCellKind::ColumnHeader:
            return QAccessible::ColumnHeader;
        default:
            return QAccessible::Cell;
        }
    }
    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State State;
        State.readOnly = true;
        State.invisible = !m_chart || !m_chart->isVisible();
        return State;
    }
    [[nodiscard]] QString text(QAccessible::Text Type) const override
    {
        // Only the name carries the content; descriptions, help and the other kinds of text are
        // empty. Header cells ask the table, so they read the same as its row and column
        // descriptions.
        if (Type != QAccessible::Name || !m_chart)
            return {};
        switch (m_kind) {
        case TCellKind::RowHeader:
            return m_table.rowDescription(m_row);
        case TCellKind::ColumnHeader:
            return m_table.columnDescription(m_column);
        default:
            return CellText(*m_chart, m_row, m_column);
        }
    }
    void* interface_cast(QAccessible::InterfaceType Type) override
    {
        // The cast to the table cell base is needed before the pointer becomes void*: with two
        // base classes, the two interfaces lie at different addresses within the object.
        return Type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    [[nodiscard]] bool isSelected() const override { return false; }
    [[nodiscard]] QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        // A column header has no row, so -1 stands in its place; CellKey relies on that being the
        // lowest index it is given.
        return {m_table.Cell(TCellKind::ColumnHeader, -1, m_column)};
    }
    [[nodiscard]] QList<QAccessibleInterface*> rowHeaderCells() const override
    {
        return {m_table.Cell(TCellKind::RowHeader, m_row, -1)};
    }
    [[nodiscard]] int columnIndex() const override { return m_column; }
    [[nodiscard]] int rowIndex() const override { return m_row; }
    [[nodiscard]] int columnExtent() const override { return 1; }
    [[nodiscard]] int rowExtent() const override { return 1; }
    [[nodiscard]] QAccessibleInterface* table() const override { return parent(); }

private:
    // The value as the chart draws it, to two decimals; empty where nothing is drawn.
    static QString CellText(const TChart& Chart, int Row, int Column)
    {
        const TChartSeriesList& List = Chart.SeriesList();
        // The row is tested first, since List[Row] is read in the second test. Negative indices do
        // not get here: cellAt refuses them, and header cells take other branches in text().
        if (Row >= List.Count() || Column >= List[Row]->Count())
            return {};
        const double Value = List[Row]->YValue(Column);
        // Infinite and NaN values read as empty. Otherwise the chart's locale sets the decimal
        // sign: 11.968 reads "11.97" in English.
        return std::isfinite(Value) ? Chart.locale().toString(Value, 'f', 2) : QString();
    }

    const TChartAccessible& m_table;
    QPointer<TChart> m_chart;
    TCellKind m_kind;
    int m_row;
    int m_column;
};

// Packs kind, row and column into one number without overlap: the kind in the top two bits, then
// 31 bits for each index. Adding 1 turns the -1 of headers into 0. The value at row 0, column 2
// gives 1 in the row bits and 3 in the column bits; the header of row 0 gives 1 and 0, with its
// kind above.
std::uint64_t CellKey(TCellKind Kind, int Row, int Column)
{
    // Headers have -1 for the index they lack.
    return std::uint64_t(Kind) << 62 | std::uint64_t(std::uint32_t(Row + 1)) << 31 |
           std::uint64_t(std::uint32_t(Column + 1));
}

} // namespace

TChartAccessible::TChartAccessible(TChart& Chart) : QAccessibleWidget(&Chart, QAccessible::Chart) {}

TChartAccessible::~TChartAccessible()
{
    // The cells refer to this object, so they must be gone before it is.
    DropCells();
}

const TChart& TChartAccessible::Chart() const
{
    return *static_cast<const TChart*>(widget());
}

QString TChartAccessible::text(QAccessible::Text Type) const
{
    switch (Type) {
    case QAccessible::Name:
        if (const QString Name = QAccessibleWidget::text(Type); !Name.isEmpty())
            return Name;
        return Chart().TitleText();
    case QAccessible::Description: {
        // What it draws, then its keys: the tooltip, which a keyboard user never sees, is only
        // the help text, and screen readers read the description where the chart is read.
        const QString Drawn = Chart().accessibleDescription().isEmpty()
                                  ? DescribeSeries(Chart().Snapshot())
                                  : Chart().accessibleDescription();
        return Drawn + u' ' + DescribeKeys();
    }
    case QAccessible::Help:
        if (const QString Help = QAccessibleWidget::text(Type); !Help.isEmpty())
            return Help;
        return Chart().toolTip();
    default:
        return QAccessibleWidget::text(Type);
    }
}

void* TChartAccessible::interface_cast(QAccessible::InterfaceType Type)
{
    // Assistive technology reaches the table methods through this answer; without it the chart
    // would be a plain widget to it.
    if (Type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(Type);
}

int TChartAccessible::rowCount() const
{
    return Chart().SeriesList().Count();
}

int TChartAccessible::columnCount() const
{
    const TChartSeriesList& List = Chart().SeriesList();
    // The longest series sets the width. With series of 20 and 5 points there are 20 columns, and
    // the cell at row 1, column 7 exists but reads empty. Without series the count is 0.
    int Columns = 0;
    for (int Row = 0; Row < List.Count(); ++Row)
        Columns = std::max(Columns, List[Row]->Count());
    return Columns;
}

QString TChartAccessible::rowDescription(int Row) const
{
    // Header cells ask this with the row they were made for, which may have gone since; they then
    // read empty.
    if (Row < 0 || Row >= rowCount())
        return {};
    const QString& Title = Chart().SeriesList()[Row]->Title();
    return Title.isEmpty() ? DefaultSeriesTitle(Row) : Title;
}

QString TChartAccessible::columnDescription(int Column) const
{
    if (Column < 0 || Column >= columnCount())
        return {};
    // Points stand at X = 0, 1, 2, ...: whole steps, as the bottom axis labels them.
    return TickLabel(double(Column), 1, Chart().locale());
}

QAccessibleInterface* TChartAccessible::cellAt(int Row, int Column) const
{
    // The range is checked here because Cell() makes whatever it is asked for.
    if (Row < 0 || Column < 0 || Row >= rowCount() || Column >= columnCount())
        return nullptr;
    return Cell(TCellKind::Value, Row, Column);
}

// Looks the cell up by its key and makes it only when it is new, so repeated questions get the
// same object. The map holds ids, not pointers: registering hands the object to Qt's accessibility
// cache, which owns it until DropCells has it deleted. No range is checked, as headers come with
// -1.
QAccessibleInterface* TChartAccessible::Cell(TCellKind Kind, int Row, int Column) const
{
    const std::uint64_t Key = CellKey(Kind, Row, Column);
    if (const auto Found = m_cells.find(Key); Found != m_cells.end())
        return QAccessible::accessibleInterface(Found->second);
    auto* Made =
        new TChartCellAccessible(*this, *static_cast<TChart*>(widget()), Kind, Row, Column);
    m_cells.emplace(Key, QAccessible::registerAccessibleInterface(Made));
    return Made;
}

// The event's details are not looked at: any change drops all cells, headers included. Pointers
// handed out before must not be used afterwards.
void TChartAccessible::modelChange(QAccessibleTableModelChangeEvent* /*Event*/)
{
    DropCells();
}

void TChartAccessible::DropCells()
{
    for (const auto& [Key, Id] : m_cells)
        QAccessible::deleteAccessibleInterface(Id);
    // The ids are dead after the loop; if they stayed in the map, Cell() would look up deleted
    // cells instead of making new ones.
    m_cells.clear();
}
