// SPDX-License-Identifier: GPL-3.0-or-later
// Which drawn point lies under the pointer, and how the chart reads it out. The search
// runs over the series bands the last paint laid out, so hovering costs a pass over
// their corners, not a projection of the data; only the winning series' points are
// projected again, to name the point.
#pragma once

#include "chart_layout.h"
#include "chart_scene.h"
#include "chart_snapshot.h"

#include <QLocale>
#include <QPointF>
#include <QString>

#include <span>

struct TPickedPoint {
    int Position = -1;   // the series' place in the list; -1: no line within reach
    int Index = 0;       // the point's X
    double Distance = 0; // from the pointer to the line, in pixels
    QPointF OnLine;      // where the line comes nearest the pointer

    [[nodiscard]] bool Found() const { return Position >= 0; }
};

// How near (pixels) the pointer must come to a drawn line to read it: a hair line is
// hard to hit exactly.
inline constexpr double PickReach = 4;

// The drawn point nearest At: the line nearest At within Reach, where it is not hidden
// behind the face of a series painted after it (nearer to the eye) and lies inside the
// plot area, and of that series the point nearest on screen to where the line comes
// nearest At. Ties go to the nearer series. Scene and Layout are what Series was drawn
// with.
[[nodiscard]] TPickedPoint PickPoint(const TSeriesScene& Scene, const TChartLayout& Layout,
                                     std::span<const TSeriesSnapshot> Series, const QPointF& At,
                                     double Reach = PickReach);

// Where point Index of the series at Position is drawn: the front of its depth slot.
[[nodiscard]] QPointF DrawnPoint(const TChartLayout& Layout, int SeriesCount, int Position,
                                 int Index, double Value);

// Whether the face of Band covers At: its quads are filled with the winding rule, each
// one whole.
[[nodiscard]] bool FaceCovers(const TSceneBand& Band, const QPointF& At);

// The readout of a picked point in the chart's terms, for example "Series 10, X 9: 11.97":
// the series' title as the legend shows it, X as the bottom axis labels it, the value
// with two decimals, all in Locale (PointText, as the keyboard's cursor tells it too).
[[nodiscard]] QString ReadoutText(std::span<const TSeriesSnapshot> Series,
                                  const TPickedPoint& Point, const QLocale& Locale);
