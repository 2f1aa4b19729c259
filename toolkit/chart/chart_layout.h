// Where the title, legend and plot go, which ticks the axes get and how the 3-D box is
// projected: everything measured with the font, computed once per size or data change.
#pragma once

#include "chart_projection.h"
#include "chart_scale.h"
#include "chart_settings.h"
#include "tcolor.h"

#include <QFont>
#include <QLocale>
#include <QRectF>
#include <QString>

#include <vector>

// One legend line: the colour the series is drawn in and its title (empty: "Series n").
struct TLegendItem {
    TColor Color = clNone;
    QString Title;

    friend bool operator==(const TLegendItem&, const TLegendItem&) = default;
};

// What the layout needs to know of the data.
struct TDataSummary {
    int SeriesCount = 0;
    int MaxPointCount = 0; // the bottom axis spans X = 0 ... MaxPointCount - 1
    double MinimumY = 0;   // over finite values; meaningless when HasValues is false
    double MaximumY = 0;
    bool HasValues = false;
    std::vector<TLegendItem> Legend;
};

struct TChartLayout {
    QRectF Target;
    QRectF Title;         // empty without a title
    QRectF Legend;        // the legend's frame; empty without series
    int LegendRows = 0;   // entries shown
    int LegendHidden = 0; // entries that did not fit, summed up in a last line
    double LegendRowHeight = 0;
    QRectF Plot; // the 3-D box fills this rectangle
    TBox3 Box;
    TChartProjection Projection;
    TAxisTicks LeftTicks;
    TAxisTicks BottomTicks;
    double TickLength = 4;
    double LabelGap = 3;
};

[[nodiscard]] TChartLayout ComputeLayout(const QRectF& Target, const QFont& Font,
                                         const QLocale& Locale, const TChartSettings& Settings,
                                         const TDataSummary& Data);

// Box coordinates of a data point under Layout's axis ranges.
[[nodiscard]] inline double BoxX(const TChartLayout& Layout, double X)
{
    const TAxisTicks& T = Layout.BottomTicks;
    return (X - T.Minimum) / (T.Maximum - T.Minimum) * Layout.Box.Width;
}
[[nodiscard]] inline double BoxY(const TChartLayout& Layout, double Y)
{
    const TAxisTicks& T = Layout.LeftTicks;
    return (Y - T.Minimum) / (T.Maximum - T.Minimum) * Layout.Box.Height;
}

// The legend's default text for the series at Position.
[[nodiscard]] QString DefaultSeriesTitle(int Position);
