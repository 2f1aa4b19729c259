// SPDX-License-Identifier: GPL-3.0-or-later
#include "values_model.h"

#include <QCoreApplication>

#include <cmath>
#include <utility>

TValuesModel::TValuesModel(QObject* Parent) : QAbstractTableModel(Parent) {}

// A change of shape resets the model, which makes views drop their current cell and selection.
// With the shape unchanged only the contents are announced, so both survive a refresh.
void TValuesModel::SetTable(TValuesTable Table)
{
    if (Table.RowCount() != m_table.RowCount() || Table.ColumnCount() != m_table.ColumnCount()) {
        // Must come before m_table is replaced, because the row and column counts are read from it
        // and views may still ask for the old ones.
        beginResetModel();
        m_table = std::move(Table);
        endResetModel();
        return;
    }
    m_table = std::move(Table);
    AllChanged();
}

void TValuesModel::SetLocale(const QLocale& Locale)
{
    if (Locale == m_locale)
        return;
    m_locale = Locale;
    AllChanged();
}

// Announces every cell and title as changed while the shape stays the same. Each signal is sent
// only if it has something to cover: in an empty table the last row or column would be -1.
void TValuesModel::AllChanged()
{
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
    if (rowCount() > 0)
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    if (columnCount() > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int TValuesModel::rowCount(const QModelIndex& Parent) const
{
    // A valid parent is a cell, and cells have no children in a flat table.
    return Parent.isValid() ? 0 : m_table.RowCount();
}

int TValuesModel::columnCount(const QModelIndex& Parent) const
{
    return Parent.isValid() ? 0 : m_table.ColumnCount();
}

QVariant TValuesModel::data(const QModelIndex& Index, int Role) const
{
    // Turns away invalid indexes, those of another model and those outside the table, so the
    // lookups below get a row and column that exist.
    if (!checkIndex(Index, CheckIndexOption::IndexIsValid))
        return {};
    switch (Role) {
    case Qt::DisplayRole:
        return ValueText(m_table.Value(Index.row(), Index.column()), m_locale);
    case Qt::AccessibleTextRole:
        // Said where the screen shows nothing: a screen reader reading a row says nothing
        // for an empty cell, and the values after it would seem to stand one place left.
        if (!std::isfinite(m_table.Value(Index.row(), Index.column())))
            //: Said for an empty cell, which shows nothing.
            return QCoreApplication::translate("TValuesModel", "no value");
        return {}; // the text shown
    case Qt::TextAlignmentRole:
        return int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TValuesModel::headerData(int Section, Qt::Orientation Orientation, int Role) const
{
    if (Role != Qt::DisplayRole || Section < 0)
        return {};
    const std::vector<QString>& Titles =
        Orientation == Qt::Horizontal ? m_table.ColumnTitles : m_table.RowTitles;
    // The length of the title list decides here, not the row or column count, so a section without
    // a title gets an empty header.
    return Section < int(Titles.size()) ? QVariant(Titles[std::size_t(Section)]) : QVariant();
}

Qt::ItemFlags TValuesModel::flags(const QModelIndex& Index) const
{
    return Index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
