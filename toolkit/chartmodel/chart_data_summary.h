// SPDX-License-Identifier: GPL-3.0-or-later
// What the layout and the scenes need to know of the series' values, taken in one pass
// over them: the counts, the value ranges and the legend's lines.
#pragma once

#include "chart_snapshot.h"
#include "tcolor.h"

#include <QString>

#include <span>
#include <vector>

// One legend line: the colour the series is drawn in and its title (empty: "Series n").
struct TLegendItem {
    TColor Color = clNone;
    QString Title;

    friend bool operator==(const TLegendItem&, const TLegendItem&) = default;
};

// What the layout and the series' bands need to know of the data.
struct TDataSummary {
    int SeriesCount = 0;
    int MaxPointCount = 0; // the bottom axis spans X = 0 ... MaxPointCount - 1
    double MinimumY = 0;   // over finite values; meaningless when HasValues is false
    double MaximumY = 0;
    bool HasValues = false;
    std::vector<TLegendItem> Legend;
    std::vector<TValueRange> Ranges; // per series, in list order
};

[[nodiscard]] TDataSummary SummarizeData(std::span<const TSeriesSnapshot> Series);
// Same as SummarizeData, reusing Summary's storage (called every frame).
void SummarizeData(std::span<const TSeriesSnapshot> Series, TDataSummary& Summary);
