// SPDX-License-Identifier: GPL-3.0-or-later
// A page made for touch: a figure of a surface (a profile through its peak and the rings of
// equal height seen from above) laid out for swell paper and graphics embossers, with every
// label in braille drawn as dots. What it shows comes in as a TTactileFigure, the caller's
// texts and values; LayOutTactilePage turns that into a TTactilePage, plain geometry in
// millimetres, which the writers draw as SVG or PDF (tactile_writers.h).
//
// The rules it keeps are those of the braille authorities' guidelines for tactile graphics:
// two views rather than one slanted 3-D picture, braille at the standard size (dots 1.44 mm
// across, 2.34 mm apart within a cell, 6.2 mm from cell to cell, 10 mm from line to line), at
// most five line styles told apart by a key, lines at least 1 mm wide, at least 3 mm between
// any two elements, black on white, nothing beyond the margins. A ring that would come closer
// than that to another line, or is too small to be felt as a ring, is left out, and so is its
// row of the key.
//
// Files of this folder:
//   tactile_page     this header: the figure, the page's geometry, the paper.
//   braille_table    liblouis behind a small interface: text to cells and back.
//   tactile_writers  the page as SVG text or through QPdfWriter as PDF, and which of them
//                    writes each tactile picture's format of the table of formats.
//   tactile_svg      the SVG writer.
//   tactile_pdf      the PDF writer.
#pragma once

#include "braille_table.h"
#include "terror.h"

#include <QLocale>
#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <vector>

// Braille at the standard size, in millimetres.
namespace BrailleSize {
inline constexpr double DotDiameter = 1.44;
inline constexpr double DotSpacing = 2.34; // between dots of a cell, across and down
inline constexpr double CellPitch = 6.2;   // from a cell to the next
inline constexpr double LinePitch = 10.0;  // from a line of braille to the next
} // namespace BrailleSize

// The least space between two elements, the thinnest line and the paper's margin (mm).
inline constexpr double MinimumGap = 3.0;
inline constexpr double MinimumLineWidth = 1.0;
inline constexpr double PageMargin = 15.0;

// The paper: A4 where the locale measures in metres, Letter where it measures in inches as
// the United States do.
enum class TTactilePaper { A4, Letter };
[[nodiscard]] TTactilePaper PaperFor(const QLocale& Locale);
[[nodiscard]] QPageSize PageSizeOf(TTactilePaper Paper);

// The line styles, each one that a finger tells from the others: a thin solid line (frames,
// scales, outlines), a heavy solid one, a dashed and a dotted one.
enum class TLineStyle { Thin, Heavy, Dashed, Dotted };
struct TLineLook {
    double Width;                // mm
    std::vector<double> Pattern; // dash and gap lengths in mm, repeated; empty for solid
    bool RoundCaps;              // a dotted line's dots are its round caps
};
[[nodiscard]] TLineLook LookOf(TLineStyle Style);

// What the page shows, in the caller's words and values.
struct TTactileFigure {
    QString Title;
    // The line under the title: what is shown ("size 20, frame 30").
    QString Caption;

    // The side view: the profile through the peak over a scale of heights.
    struct TSideView {
        QString Heading;
        // The profile's heights at columns 0 to Columns - 1, each column the middle of a step
        // of the width; points between columns may be left out, in column order.
        std::int32_t Columns = 0;
        std::vector<QPointF> Profile; // (column, height)
        double Minimum = 0;
        double Maximum = 1;
        // The scale's ticks and the label of each.
        std::vector<double> Ticks;
        std::vector<QString> TickLabels;
        // The first and last columns' numbers, under the ends of the profile.
        QString FirstColumnLabel;
        QString LastColumnLabel;
    } Side;

    // The top view: the grid's outline and the rings of equal height around the peak.
    struct TTopView {
        QString Heading;
        std::int32_t Columns = 0; // across
        std::int32_t Rows = 0;    // down
        // Where the rings are centred, in columns and rows from the top left grid point.
        QPointF Peak;
        struct TRing {
            double Radius; // in steps of the grid
            TLineStyle Style;
            QString KeyText; // "height 2"
        };
        // In the order they are to be kept when they do not all fit: the first first.
        std::vector<TRing> Rings;
        QString OutlineKeyText;
    } Top;

    // The labels in small grey print beside the braille, for a sighted teacher.
    bool PrintLabels = false;
};

// A label in braille: its cells from Origin, the centre of the first cell's dot 1.
struct TBrailleLabel {
    QString Text;
    std::vector<TBrailleCell> Cells;
    QPointF Origin;
    // Where its print goes beside it, when the page has print.
    enum class TPrintSide { Right, Left };
    TPrintSide PrintSide = TPrintSide::Right;

    // The centres of its dots, cell by cell.
    [[nodiscard]] std::vector<QPointF> Dots() const;
    // What its cells cover, dots included.
    [[nodiscard]] QRectF Ink() const;
};

struct TTactileLine {
    std::vector<QPointF> Points; // an open polyline; a closed one repeats its first point
    TLineStyle Style;
};

struct TTactileRing {
    QPointF Centre;
    double Radius; // to the middle of the line
    TLineStyle Style;
};

// The page: millimetres from its top left corner, y down.
struct TTactilePage {
    TTactilePaper Paper = TTactilePaper::A4;
    QSizeF Size; // the paper's, in mm
    QString Title;
    std::vector<TBrailleLabel> Labels;
    std::vector<TTactileLine> Lines;
    std::vector<TTactileRing> Rings;
    bool PrintLabels = false;
};

struct TTactileLayout {
    TTactilePage Page;
    TError Error;
};

// Lays Figure out on Paper with its labels in Table's braille. A label too long for the page,
// or a table that writes eight-dot cells, is a Limit error; a text the table cannot translate
// an Encoder error.
[[nodiscard]] TTactileLayout LayOutTactilePage(const TTactileFigure& Figure,
                                               const TBrailleTable& Table, TTactilePaper Paper);
