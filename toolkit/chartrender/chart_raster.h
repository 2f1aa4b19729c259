// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the series bands straight into an image's pixels. QPainter's antialiased fills
// and strokes cost tens of microseconds per band; a frame of a hundred bands must take
// about one millisecond. Each band is x-monotone on screen (a line of points moving
// along X, pushed back by its depth slot), so it is swept column by column: in each
// pixel column the band covers one interval of y, and a pixel gets the share of its row
// that interval covers. A line is sampled at the column's middle, a face (drawn only
// where it is thicker than the line) at a quarter and three quarters across. Detail
// finer than a pixel column is averaged away.
#pragma once

#include "chart_scene.h"

#include <QPointF>

#include <memory>

class QImage;

class TSeriesRasterizer {
public:
    TSeriesRasterizer();
    ~TSeriesRasterizer();
    TSeriesRasterizer(const TSeriesRasterizer&) = delete;
    TSeriesRasterizer& operator=(const TSeriesRasterizer&) = delete;

    // Paints the first BandCount bands of Scene, in order, over Image, which must be
    // Format_ARGB32_Premultiplied. Scene coordinates map to pixels as (P - Origin) * Scale.
    // Band colours are opaque.
    void Paint(QImage& Image, const TSeriesScene& Scene, const QPointF& Origin, double Scale);

private:
    // The band being drawn in device pixels, kept from band to band and frame to frame.
    struct TScratch;
    std::unique_ptr<TScratch> m_scratch;
};
