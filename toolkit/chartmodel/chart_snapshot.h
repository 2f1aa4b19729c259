// SPDX-License-Identifier: GPL-3.0-or-later
// What the chart draws in one frame, as values: the settings, the series' values and
// colours in list order, the font, the palette, the locale and the desktop's contrast. A
// TChartModel makes one for each paint; the scene and the renderer draw from it alone and
// know nothing of the widget, so a test or a benchmark can draw a snapshot it made itself.
#pragma once

#include "chart_settings.h"
#include "tcolor.h"

#include <QFont>
#include <QLocale>
#include <QPalette>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The range of one series' finite values, and whether it has no others.
struct TValueRange {
    double Low = INFINITY; // Low > High: no finite value
    double High = -INFINITY;
    bool AllFinite = true;

    // Widens the range by Value, as a pass over the values in their order would.
    void Take(double Value)
    {
        if (Value - Value == 0) { // false for infinities and NaN
            Low = std::min(Low, Value);
            High = std::max(High, Value);
        } else {
            AllFinite = false;
        }
    }
};

// One series as drawn. The spans view storage the snapshot's maker keeps: a snapshot lives
// for one paint, and the series do not change during it.
struct TSeriesSnapshot {
    std::span<const double> Values;      // Y at X = 0, 1, 2, ...
    std::span<const TColor> PointColors; // one per point; empty: every point has PointColor
    TColor PointColor = clNone;          // clNone: drawn in SeriesColor
    TColor SeriesColor = clNone;
    QString Title; // the legend text; empty: "Series n"
    // The values' range, when the series' maker kept it while they were added; a hand-made
    // snapshot leaves it unknown, and the summary takes it from the values.
    TValueRange Range;
    bool RangeKnown = false;

    [[nodiscard]] int Count() const { return int(Values.size()); }
    [[nodiscard]] bool UniformColor() const { return PointColors.empty(); }
    // The colour point Index is drawn in: its own, else the series', else black.
    [[nodiscard]] TColor DrawColor(int Index) const
    {
        const TColor Own = PointColors.empty() ? PointColor : PointColors[std::size_t(Index)];
        return Own != clNone ? Own : SeriesColor != clNone ? SeriesColor : clBlack;
    }
};

struct TChartSnapshot {
    TChartSettings Settings;
    std::vector<TSeriesSnapshot> Series; // in list order: position 0 first
    // Differs from the last snapshot's whenever a series or the list changed; the renderer
    // rebuilds the series' part of the picture only then. A hand-made snapshot counts up.
    std::uint64_t DataRevision = 0;
    QFont Font;
    QPalette Palette;
    QLocale Locale;
    bool HighContrast = false; // the desktop asks for high contrast
};
