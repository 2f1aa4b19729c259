// SPDX-License-Identifier: GPL-3.0-or-later
// A TValuesTable as a Qt item model, for a QTableView: the row and column titles as the
// headers, each cell its value as ValueText writes it in the model's locale (empty where
// there is none, and "no value" to a screen reader), right-aligned as numbers are. Nothing
// can be edited.
#pragma once

#include "values_text.h"

#include <QAbstractTableModel>
#include <QLocale>

class TValuesModel final : public QAbstractTableModel {
public:
    explicit TValuesModel(QObject* Parent = nullptr);

    // Takes Table. Of the same shape as before, the cells change in place, and views keep
    // their current cell and selection; of another, the model is reset.
    void SetTable(TValuesTable Table);
    [[nodiscard]] const TValuesTable& Table() const { return m_table; }
    // The language the values are written in: "11.97", or "11,97" in German.
    void SetLocale(const QLocale& Locale);
    [[nodiscard]] const QLocale& Locale() const { return m_locale; }

    [[nodiscard]] int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& Index, int Role) const override;
    [[nodiscard]] QVariant headerData(int Section, Qt::Orientation Orientation,
                                      int Role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& Index) const override;

private:
    void AllChanged();

    TValuesTable m_table;
    QLocale m_locale;
};
