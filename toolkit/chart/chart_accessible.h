// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology sees of a TChart: a chart named by its title, described by what
// it draws and the keys it takes, and its values as a table (AT-SPI Table), which a screen
// reader reads cell by cell as it does a spreadsheet: one row per series, one column per
// point, each cell the value to two decimals, rows headed by the series' titles as the legend
// shows them and columns by the X values as the bottom axis shows them.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QList>
#include <QString>

#include <cstdint>
#include <unordered_map>

class TChart;

class TChartAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TChartAccessible(TChart& Chart);
    ~TChartAccessible() override;
    TChartAccessible(const TChartAccessible&) = delete;
    TChartAccessible& operator=(const TChartAccessible&) = delete;

    // The name is the accessible name given to the chart, else its title. The description is
    // the owner's (a fuller account) or what the chart draws, then the keys.
    [[nodiscard]] QString text(QAccessible::Text Type) const override;
    void* interface_cast(QAccessible::InterfaceType Type) override;

    [[nodiscard]] QAccessibleInterface* caption() const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface* summary() const override { return nullptr; }
    [[nodiscard]] QAccessibleInterface* cellAt(int Row, int Column) const override;
    [[nodiscard]] int columnCount() const override;
    [[nodiscard]] int rowCount() const override;
    [[nodiscard]] QString columnDescription(int Column) const override;
    [[nodiscard]] QString rowDescription(int Row) const override;
    // Nothing in the chart is selected, and nothing can be.
    [[nodiscard]] int selectedCellCount() const override { return 0; }
    [[nodiscard]] QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    [[nodiscard]] int selectedColumnCount() const override { return 0; }
    [[nodiscard]] int selectedRowCount() const override { return 0; }
    [[nodiscard]] QList<int> selectedColumns() const override { return {}; }
    [[nodiscard]] QList<int> selectedRows() const override { return {}; }
    [[nodiscard]] bool isColumnSelected(int) const override { return false; }
    [[nodiscard]] bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The values changed: the cells handed out so far are dropped, new ones are made on
    // request.
    void modelChange(QAccessibleTableModelChangeEvent* Event) override;

    enum class TCellKind { Value, RowHeader, ColumnHeader };
    // The cell, or header cell, at Row and Column, made once and kept until the values change.
    [[nodiscard]] QAccessibleInterface* Cell(TCellKind Kind, int Row, int Column) const;

private:
    [[nodiscard]] const TChart& Chart() const;
    void DropCells();

    mutable std::unordered_map<std::uint64_t, QAccessible::Id> m_cells;
};
