// SPDX-License-Identifier: GPL-3.0-or-later
// Where the title, legend and plot go, which ticks the axes get and how the 3-D box is
// projected: everything measured with the font, computed once per size or data change.
#pragma once

#include "chart_data_summary.h"
#include "chart_projection.h"
#include "chart_scale.h"
#include "chart_settings.h"

#include <QFont>
#include <QLocale>
#include <QRectF>
#include <QString>

#include <vector>

// Which sides of the box the walls and the axes take, for the eye where it is: the walls
// on the far sides, seen from inside; the axes on the outline, on near edges.
struct TBoxSides {
    double WallX = 0;  // the side wall's X: 0 or Box.Width
    double WallZ = 0;  // the back wall's Z: 0 or Box.Depth
    double FloorY = 0; // the floor's Y: 0 unless the eye is below the box's middle
    // The vertical edge the left axis runs up: the leftmost on screen.
    double LeftAxisX = 0;
    double LeftAxisZ = 0;
    double BottomAxisZ = 0; // the floor edge along X the bottom axis runs on: the near one
    double DepthAxisX = 0;  // the floor edge along Z the depth's scale runs on: the near one
};

struct TChartLayout {
    QRectF Target;
    QRectF Title;  // empty without a title
    QRectF Legend; // the legend's frame; empty without series
    // The legend's entries: a series each, or with the depth's scale, a line for each run of
    // untitled series of one colour ("Series 1 to 20"), as the scale tells them apart.
    std::vector<TLegendItem> LegendItems;
    int LegendRows = 0;   // entries shown
    int LegendHidden = 0; // entries that did not fit, summed up in a last line
    double LegendRowHeight = 0;
    // In the look by height, the colour scale in the legend's place: its bar, the vertical
    // axis's range from bottom to top, and its ticks; empty otherwise.
    QRectF ColourBar;
    TAxisTicks ColourTicks;
    QRectF Plot; // the 3-D box fills this rectangle at Zoom 100
    // Walls, grid and series are cut to this: zoomed in, they stay off the title, the
    // legend and the axis labels.
    QRectF Clip;
    TBox3 Box;
    TChartProjection Projection;
    TBoxSides Sides;
    TAxisTicks LeftTicks;
    TAxisTicks BottomTicks;
    // The box is deeper than a strip (TView3DSettings::DepthScaled): the series lie DepthStep
    // apart along Z, the first at the front and the last at the back, and the depth has a scale
    // of their numbers, 1 to the count, with these ticks (Count 0 without the scale).
    bool DepthScaled = false;
    double DepthStep = 0;
    TAxisTicks DepthTicks;
    // Zoomed in, an axis whose edge of the box has left the plot area keeps its labels
    // along the plot area's edge instead: the vertical one left of it, the bottom one
    // below it. These are their ticks there, for the part of the scale in view; Count 0
    // while the labels stay on the box's edge.
    TAxisTicks LeftEdgeTicks;
    TAxisTicks BottomEdgeTicks;
    double TickLength = 4;
    double LabelGap = 3;
};

[[nodiscard]] TChartLayout ComputeLayout(const QRectF& Target, const QFont& Font,
                                         const QLocale& Locale, const TChartSettings& Settings,
                                         const TDataSummary& Data);

// The pan the view asks for, held where the box's extent still covers the plot area:
// none at Zoom 100 or below.
[[nodiscard]] QPointF EffectivePan(const QRectF& Plot, const TView3DSettings& View);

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
// Box Z of the line of series Number (1 for the first) on the depth's scale.
[[nodiscard]] inline double BoxZ(const TChartLayout& Layout, double Number)
{
    return (Number - 1) * Layout.DepthStep;
}

// The depth a series' band takes: its line at Near, its face back to Far. As a strip, each of
// Count series has an equal slot of the depth, its line at the slot's front; with the depth's
// scale, each line lies on the scale and its face reaches back to the next one's (the last
// line's has none).
struct TDepthSlot {
    double Near = 0;
    double Far = 0;
};
// Count is at least 1.
[[nodiscard]] TDepthSlot SeriesSlot(const TChartLayout& Layout, int Count, int Position);

// The legend's default text for the series at Position.
[[nodiscard]] QString DefaultSeriesTitle(int Position);
// The legend's last row when Hidden series do not fit in it: "+ 3 more".
[[nodiscard]] QString MoreSeriesText(int Hidden);
// The legend's line for the series at positions First to Last: "Series 1 to 20".
[[nodiscard]] QString SeriesRangeText(int First, int Last);
