// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the chart draws but the series, as plain geometry in device-independent
// pixels: walls, grid, axes, labels and legend, in painting order.
#pragma once

#include "chart_data_summary.h"
#include "chart_layout.h"
#include "chart_settings.h"

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QLocale>
#include <QPalette>
#include <QPolygonF>
#include <QRectF>
#include <QString>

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
    QColor Background; // invalid: none, the target shows through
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

void BuildStaticScene(const QRectF& Target, const QFont& Font, const QPalette& Palette,
                      const QLocale& Locale, const TChartSettings& Settings,
                      const TDataSummary& Data, TStaticScene& Scene);
