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
};

struct TChartLayout {
    QRectF Target;
    QRectF Title;         // empty without a title
    QRectF Legend;        // the legend's frame; empty without series
    int LegendRows = 0;   // entries shown
    int LegendHidden = 0; // entries that did not fit, summed up in a last line
    double LegendRowHeight = 0;
    QRectF Plot; // the 3-D box fills this rectangle at Zoom 100
    // Walls, grid and series are cut to this: zoomed in, they stay off the title, the
    // legend and the axis labels.
    QRectF Clip;
    TBox3 Box;
    TChartProjection Projection;
    TBoxSides Sides;
    TAxisTicks LeftTicks;
    TAxisTicks BottomTicks;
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

// The legend's default text for the series at Position.
[[nodiscard]] QString DefaultSeriesTitle(int Position);
// The legend's last row when Hidden series do not fit in it: "+ 3 more".
[[nodiscard]] QString MoreSeriesText(int Hidden);
