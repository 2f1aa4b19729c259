// The chart as plain geometry in device-independent pixels: walls, grid, axes, labels,
// legend and one band per series run, ordered for painting. Tests inspect this; the
// painter only walks it.
#pragma once

#include "chart_layout.h"
#include "chart_settings.h"
#include "chart_snapshot.h"

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPainterPath>
#include <QPalette>
#include <QPolygonF>
#include <QString>

#include <span>
#include <vector>

struct TSceneWall {
    QPolygonF Corners;
    QColor Fill; // invalid: not filled
};

struct TSceneText {
    QRectF Box; // the text is centred in it, vertically; horizontally per Alignment
    Qt::Alignment Alignment = Qt::AlignCenter;
    QString Text;
};

struct TLegendSwatch {
    QRectF Box;
    QColor Fill;
    QColor Edge;
};

// Everything but the series: changes with size, settings, palette, axis ranges and legend.
struct TStaticScene {
    TChartLayout Layout;
    QFont Font;
    QColor Background;
    QColor Text;
    std::vector<TSceneWall> Walls; // back wall, left wall, floor: painting order
    QColor WallEdge;
    std::vector<QLineF> Grid;
    QColor GridColor;
    std::vector<QLineF> Axes; // axis lines and ticks
    QColor AxisColor;
    std::vector<TSceneText> Labels; // tick labels, then the title
    QRectF LegendFrame;
    QColor LegendFill;
    QColor LegendEdge;
    QColor LegendShadow;
    std::vector<TLegendSwatch> Swatches;
    std::vector<TSceneText> LegendTexts;
};

// One stretch of a series drawn in one colour, as a band through the series' depth slot:
// its face spans from the front edge (the line itself) to the back edge.
struct TSceneBand {
    int Position = 0;           // the series' place in the list
    double Depth = 0;           // view depth of the slot's middle: larger is farther
    std::vector<QPointF> Front; // one corner per point, X growing or shrinking along it
    std::vector<QPointF> Back;  // the same points at the back of the slot
    QColor Fill;
    QColor Stroke;
};

struct TSeriesScene {
    // Only the first BandCount are in use: the rest keep their storage for the next build.
    std::vector<TSceneBand> Bands; // far to near after build
    int BandCount = 0;
    QRectF Clip; // the bands are painted only inside this
};

[[nodiscard]] TDataSummary SummarizeData(std::span<const TSeriesSnapshot> Series);
// Same as SummarizeData, reusing Summary's storage (called every frame).
void SummarizeData(std::span<const TSeriesSnapshot> Series, TDataSummary& Summary);

void BuildStaticScene(const QRectF& Target, const QFont& Font, const QPalette& Palette,
                      const QLocale& Locale, const TChartSettings& Settings,
                      const TDataSummary& Data, TStaticScene& Scene);
// Data is the series' summary: its ranges spare a pass over every value.
void BuildSeriesScene(std::span<const TSeriesSnapshot> Series, const TDataSummary& Data,
                      const TChartLayout& Layout, TSeriesScene& Scene);

// The band's face as a path for QPainter: subpaths over runs of quads with one
// orientation, all written the same way round, so the winding fill covers every quad
// even where the band folds over itself (one polygon would leave holes there).
[[nodiscard]] QPainterPath BandFace(const TSceneBand& Band);

// Line cut to Clip (Liang and Barsky); false when nothing of it is inside.
[[nodiscard]] bool ClipLine(QLineF& Line, const QRectF& Clip);

// The colours a band of Color gets.
[[nodiscard]] QColor BandFill(TColor Color);
[[nodiscard]] QColor BandStroke(TColor Color);
