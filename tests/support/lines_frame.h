// SPDX-License-Identifier: GPL-3.0-or-later
// A frame like the chart's for the animation writers' tests: thin anti-aliased red lines on
// white, a bell of twelve lines whose height grows with the frame's number, so that each frame
// differs from the next along every line; and two flat swatches, as the legend's, whose colour
// a reader must give back whatever a format does to edges.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRect>
#include <QRectF>

#include <array>
#include <cmath>

struct TSwatch {
    QRect Area;
    QColor Colour;
};

// The swatches of a frame of Size, on even pixels.
inline std::array<TSwatch, 2> LinesFrameSwatches(QSize Size)
{
    const int Left = Size.width() / 16 * 2, Top = Size.height() / 16 * 2;
    return {{{QRect(Left, Top, 24, 16), QColor(255, 0, 0)},
             {QRect(Left + 32, Top, 24, 16), QColor(64, 128, 192)}}};
}

// Draws frame Number into Frame, whatever it held.
inline void DrawLinesFrame(QImage& Frame, int Number)
{
    Frame.fill(Qt::white);
    QPainter Painter(&Frame);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setPen(QPen(QColor(255, 0, 0), 1));
    const double Width = Frame.width(), Height = Frame.height();
    for (int Line = 0; Line < 12; ++Line) {
        QPainterPath Path;
        const double Base = Height * (0.3 + 0.05 * Line);
        const double Peak = Height * 0.02 * Number * std::exp(-std::pow(Line - 5.5, 2) / 20);
        for (int X = 0; X <= 40; ++X) {
            const double U = X / 40.0;
            const QPointF Point(Width * (0.1 + 0.8 * U) + 2 * Line,
                                Base - Peak * std::exp(-std::pow((U - 0.5) * 6, 2)));
            if (X == 0)
                Path.moveTo(Point);
            else
                Path.lineTo(Point);
        }
        Painter.drawPath(Path);
    }
    Painter.setPen(Qt::gray);
    Painter.drawRect(QRectF(Width * 0.05, Height * 0.05, Width * 0.9, Height * 0.9));
    for (const TSwatch& Swatch : LinesFrameSwatches(Frame.size()))
        Painter.fillRect(Swatch.Area, Swatch.Colour);
}

// Frame Number at Size, as the export hands it to a writer.
inline QImage LinesFrame(QSize Size, int Number)
{
    QImage Frame(Size, QImage::Format_ARGB32_Premultiplied);
    DrawLinesFrame(Frame, Number);
    return Frame;
}
