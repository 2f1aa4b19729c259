// SPDX-License-Identifier: GPL-3.0-or-later
// A tactile page read back from its file as whoever gets the file meets it: the dots, the
// strokes and the print that are on the page, in millimetres from its top left corner, y down.
// The SVG is read with Qt's XML reader (our writer's circles, polylines and texts); the PDF
// through poppler, which runs the page's drawing operators and hands each fill, stroke and
// character over with the graphics state in force (its paths, widths, dashes and colours), so
// that the tests see what a PDF viewer or an embosser's driver would draw.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

// A filled shape: a braille dot, or the page's background.
struct TReadFill {
    QRectF Bounds; // exact, curves included
    QColor Color;
};

struct TReadStroke {
    QPainterPath Path;                  // the centreline as drawn
    std::vector<QPolygonF> Centrelines; // the same, curves flattened
    double Width = 0;                   // mm
    std::vector<double> Dashes;         // mm; empty for solid
    bool RoundCaps = false;
    QColor Color;
    [[nodiscard]] QRectF Bounds() const { return Path.boundingRect(); }
    [[nodiscard]] std::size_t PointCount() const;
};

struct TReadText {
    QString Text;
    QRectF Box; // the characters' advance and the font's height; an estimate for the SVG
    QColor Color;
};

struct TReadPage {
    QSizeF Size;
    std::vector<TReadFill> Fills;
    std::vector<TReadStroke> Strokes;
    std::vector<TReadText> Texts;
    QString Error; // what kept the file from being read
};

[[nodiscard]] TReadPage ReadSvgPage(const QByteArray& Svg);
[[nodiscard]] TReadPage ReadPdfPage(const QString& FileName);
