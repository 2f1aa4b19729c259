// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the chart draws but the series, as plain geometry in device-independent
// pixels: walls, grid, axes, labels and legend or colour scale, in painting order.
#pragma once

#include "chart_colours.h"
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
    TSceneColours Colours; // the look's colours, the series' and the marks' too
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
    // The look by height's colour scale: the map up the bar, bottom to top; empty otherwise.
    QRectF ColourBar;
    QColor ColourBarEdge;
};

// HighContrast: the desktop asks for high contrast (TChartSnapshot::HighContrast).
void BuildStaticScene(const QRectF& Target, const QFont& Font, const QPalette& Palette,
                      bool HighContrast, const QLocale& Locale, const TChartSettings& Settings,
                      const TDataSummary& Data, TStaticScene& Scene);
