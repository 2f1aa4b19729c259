// SPDX-License-Identifier: GPL-3.0-or-later
// A snapshot drawn from rows of values, without a chart: the rows stay with it.
#pragma once

#include "chart_snapshot.h"

#include <QLocale>
#include <QString>

#include <utility>
#include <vector>

namespace chart_test {

class TRowsSnapshot {
public:
    explicit TRowsSnapshot(std::vector<std::vector<double>> Rows,
                           const std::vector<QString>& Titles = {},
                           const QLocale& Locale = QLocale::c())
        : m_rows(std::move(Rows))
    {
        for (std::size_t I = 0; I < m_rows.size(); ++I) {
            TSeriesSnapshot& Series = Snapshot.Series.emplace_back();
            Series.Values = m_rows[I];
            Series.Title = I < Titles.size() ? Titles[I] : QString();
        }
        Snapshot.Locale = Locale;
    }
    // The series view the rows.
    TRowsSnapshot(const TRowsSnapshot&) = delete;
    TRowsSnapshot& operator=(const TRowsSnapshot&) = delete;

    TChartSnapshot Snapshot;

private:
    std::vector<std::vector<double>> m_rows;
};

} // namespace chart_test
