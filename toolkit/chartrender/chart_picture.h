// SPDX-License-Identifier: GPL-3.0-or-later
// The chart as a picture, from a snapshot of its model and a target: an image in memory (what
// the clipboard, the animation's frames and the screen's raster path take), or a file's bytes
// as PNG (at the target's pixel ratio), SVG or PDF (vector drawings at the target's size), the
// stills of the table of formats (file_formats.h). The target decides in one place how many
// pixels a picture has and what it holds in memory.
#pragma once

#include "chart_snapshot.h"
#include "file_formats.h"
#include "terror.h"

#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

#include <cstddef>
#include <cstdint>

class QIODevice;
class QPainter;
class TChartRenderer;

// Where a picture goes: its size in pixels, the device pixels for each, how large the chart is
// drawn in it, and whether it has a background. At Scale 1 the chart's text, lines and marks are
// as large as in the stored window; at Scale 2 twice as large, laid out on half the pixels in
// each direction, as a screen of pixel ratio 2 draws it: a picture of any size keeps the
// chart's proportions (FittedScale). A transparent picture is the chart without its background:
// the pixels outside walls, axes, text and legend are left transparent (alpha 0), edges blend
// over nothing. For formats that keep transparency (PNG, an image in memory); an SVG or a PDF
// then has no background rectangle.
struct TRenderTarget {
    QSize Size;
    double PixelRatio = 1;
    bool Transparent = false;
    double Scale = 1;

    // The image's size in device pixels.
    [[nodiscard]] QSize DevicePixels() const { return Size * PixelRatio; }
    // The rectangle the chart is laid out in, in its own pixels: Size over Scale.
    [[nodiscard]] QRectF ChartArea() const { return {QPointF(), QSizeF(Size) / Scale}; }
    // What one image of it holds: four bytes a device pixel.
    [[nodiscard]] std::uint64_t ImageBytes() const
    {
        const QSize Pixels = DevicePixels();
        return std::uint64_t(Pixels.width()) * std::uint64_t(Pixels.height()) * 4;
    }
};

// The scale at which a chart laid out for Stored fills Size in proportion, as the stored one
// fills its own: the smaller of the two sides' ratios, so that the text and the legend never
// grow past the picture's shorter side (a 1920 x 1080 picture of the 400 x 250 chart: 4.32).
// 1 when either size is empty.
[[nodiscard]] double FittedScale(const QSize& Size, const QSize& Stored);

// Draws Snapshot with Renderer across Target's size of Painter's device, at Target's scale, on
// Target's background.
void RenderTarget(QPainter& Painter, const TRenderTarget& Target, const TChartSnapshot& Snapshot,
                  TChartRenderer& Renderer);

// Draws Snapshot into Image, an image of Target's device pixels (its pixel ratio set), with
// Renderer, which keeps what it can for the next frame. The image is kept when it has the
// target's size already, so a run's frames reuse one; out of memory when it cannot be had.
[[nodiscard]] TError RenderImage(const TChartSnapshot& Snapshot, const TRenderTarget& Target,
                                 TChartRenderer& Renderer, QImage& Image);

// The memory a picture of Points points takes while it is made and written, beside the chart:
// a vector drawing is built whole in memory first; a PNG's does not grow with the data. 0 for
// a format that is no still.
[[nodiscard]] std::uint64_t PictureBytes(TFileFormat Format, const TRenderTarget& Target,
                                         std::size_t Points);

// Writes Snapshot as a picture of Format, a still, for Target to Device, which is open for
// writing. A format that is no still is refused, and nothing is written.
[[nodiscard]] TError WritePicture(QIODevice& Device, TFileFormat Format,
                                  const TChartSnapshot& Snapshot, const TRenderTarget& Target);
