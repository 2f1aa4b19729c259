// SPDX-License-Identifier: GPL-3.0-or-later
// The series as plain geometry in device-independent pixels: one band per run of a
// series in one colour, ordered for painting. Rebuilt whenever the data changes.
#pragma once

#include "chart_colours.h"
#include "chart_data_summary.h"
#include "chart_layout.h"
#include "chart_snapshot.h"
#include "tcolor.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <span>
#include <vector>

// One stretch of a series drawn in one colour (or, by height, a colour a segment), as a band
// through the series' depth slot: its face spans from the front edge (the line itself) to the
// back edge.
struct TSceneBand {
    int Position = 0;           // the series' place in the list
    std::vector<QPointF> Front; // one corner per point, X growing or shrinking along it
    std::vector<QPointF> Back;  // the same points at the back of the slot, unless left out
    QColor Fill;
    QColor Stroke;
    double Far = 0; // the depth of the slot's back
    // The back is empty until CompleteBacks makes it: the band holds a whole series, and
    // its face is too thin ever to be painted.
    bool BackLeftOut = false;
    // In the look by height, each segment's own colours (Front.size() - 1 of them, opaque),
    // which Fill and Stroke then only sum up; empty when the whole band has Fill and Stroke.
    std::vector<QRgb> SegmentFills;
    std::vector<QRgb> SegmentStrokes;
};

struct TSeriesScene {
    // Only the first BandCount are in use: the rest keep their storage for the next build.
    std::vector<TSceneBand> Bands; // far to near after build
    int BandCount = 0;
    QRectF Clip;          // the bands are painted only inside this
    double LineWidth = 1; // the lines' width in the chart's pixels
    // Where the bands lie, up to the last bits of their corners' rounding; invalid where
    // that is not known (part of the box behind the eye).
    QRectF Reach;
    bool BacksLeftOut = false; // a band's back is left out
};

// Which backs a scene's bands get when it is built: all of them, or only those the painting
// into pixels reads (chart_raster.h), the others once CompleteBacks asks for them. A frame
// of many series paints their lines alone: half its geometry is the backs, which only a
// pick, QPainter's drawing or a face thick enough to show read.
enum class TSceneBacks { All, WhereFacesShow };

// Data is the series' summary: its ranges spare a pass over every value. Layout and Colours
// are the static scene's: where the bands go, and the look's colours and line width.
void BuildSeriesScene(std::span<const TSeriesSnapshot> Series, const TDataSummary& Data,
                      const TChartLayout& Layout, const TSceneColours& Colours, TSeriesScene& Scene,
                      TSceneBacks Backs = TSceneBacks::All);
// Makes the backs a build left out, from the Series and the Layout it was built from.
void CompleteBacks(std::span<const TSeriesSnapshot> Series, const TChartLayout& Layout,
                   TSeriesScene& Scene);

// The band's face as a path for QPainter: subpaths over runs of quads with one
// orientation, all written the same way round, so the winding fill covers every quad
// even where the band folds over itself (one polygon would leave holes there).
[[nodiscard]] QPainterPath BandFace(const TSceneBand& Band);
