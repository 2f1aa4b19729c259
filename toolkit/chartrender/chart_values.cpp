// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_values.h"

#include "chart_layout.h"
#include "chart_scale.h"

#include <algorithm>

// Copies each series into a row of its own length and titles as many columns as the longest series
// has points, so a shorter row ends before the titles do.
TValuesTable ChartValues(const TChartSnapshot& Snapshot)
{
    TValuesTable Table;
    int Points = 0;
    Table.RowTitles.reserve(Snapshot.Series.size());
    Table.Values.reserve(Snapshot.Series.size());
    for (std::size_t Position = 0; Position < Snapshot.Series.size(); ++Position) {
        const TSeriesSnapshot& Series = Snapshot.Series[Position];
        Table.RowTitles.push_back(Series.Title.isEmpty() ? DefaultSeriesTitle(int(Position))
                                                         : Series.Title);
        Table.Values.emplace_back(Series.Values.begin(), Series.Values.end());
        // Series of 3 and 5 points end at 5, giving titles for 0 to 4; without series no column is
        // titled.
        Points = std::max(Points, Series.Count());
    }
    Table.ColumnTitles.reserve(std::size_t(Points));
    // Points stand at X = 0, 1, 2, ...: whole steps, as the bottom axis labels them.
    for (int Point = 0; Point < Points; ++Point)
        Table.ColumnTitles.push_back(TickLabel(double(Point), 1, Snapshot.Locale));
    return Table;
}
