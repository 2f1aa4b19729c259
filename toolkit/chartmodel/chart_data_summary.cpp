// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_data_summary.h"

#include <algorithm>
#include <cmath>

// Folds all series into one summary: the counts, the overall value limits, and for each series a
// range and a legend line at its own index. Every field is set anew, so a summary left from the
// last frame can be passed in again; the overload below starts from a fresh one.
void SummarizeData(std::span<const TSeriesSnapshot> Series, TDataSummary& Summary)
{
    Summary.SeriesCount = int(Series.size());
    Summary.MaxPointCount = 0;
    Summary.HasValues = false;
    // Inverted limits give way to the first real range: 2 to 5 and then 3 to 9 leave 2 and 9.
    // Without series they stay inverted, which the HasValues test detects.
    Summary.MinimumY = INFINITY;
    Summary.MaximumY = -INFINITY;
    Summary.Legend.resize(Series.size());
    Summary.Ranges.resize(Series.size());
    for (std::size_t I = 0; I < Series.size(); ++I) {
        const TSeriesSnapshot& S = Series[I];
        Summary.MaxPointCount = std::max(Summary.MaxPointCount, S.Count());
        // A series of the model kept its range while its values were added: no pass over
        // millions of values a frame.
        TValueRange Range = S.Range;
        if (!S.RangeKnown) {
            Range = {};
            for (const double V : S.Values)
                Range.Take(V);
        }
        Summary.Ranges[I] = Range;
        Summary.MinimumY = std::min(Summary.MinimumY, Range.Low);
        Summary.MaximumY = std::max(Summary.MaximumY, Range.High);
        TLegendItem& Item = Summary.Legend[I];
        // The count is tested first, so DrawColor(0) is asked only of a series that has a point.
        Item.Color = S.Count() > 0 && S.UniformColor() ? S.DrawColor(0)
                     : S.SeriesColor != clNone         ? S.SeriesColor
                                                       : clBlack;
        Item.Title = S.Title;
    }
    Summary.HasValues = Summary.MinimumY <= Summary.MaximumY;
    if (!Summary.HasValues)
        Summary.MinimumY = Summary.MaximumY = 0;
}

TDataSummary SummarizeData(std::span<const TSeriesSnapshot> Series)
{
    TDataSummary Summary;
    SummarizeData(Series, Summary);
    return Summary;
}
