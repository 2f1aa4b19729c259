// SPDX-License-Identifier: GPL-3.0-or-later
// A tactile page read back (page_reader.h), sorted as a reader sorts it: the braille dots and
// their labels, each label back-translated with liblouis, the strokes, and the distances
// between what the page holds, for the guidelines' numbers.
#pragma once

#include "braille_reader.h"
#include "page_reader.h"

#include <QLineF>
#include <QString>

#include <optional>
#include <ostream>
#include <vector>

// GoogleTest shows a text as the text, not as its bytes.
inline void PrintTo(const QString& Text, std::ostream* Out)
{
    *Out << '"' << Text.toStdString() << '"';
}

struct TPageLabel {
    TReadLabel Braille;
    QString Text; // as liblouis reads it back
};

struct TSortedPage {
    TReadPage Read;
    std::vector<TDot> Dots;
    std::vector<TPageLabel> Labels;
    QString Problem; // dots that are no braille, fills that are neither dots nor the paper
};

// Sorts Page out, reading the braille back with Table.
[[nodiscard]] TSortedPage SortPage(TReadPage Page, const TBrailleTable& Table);

// The least space between the ink of two things: negative where they overlap. A stroke counts
// whole, its dashes' gaps filled and every end round, so the space is never overstated.
[[nodiscard]] double InkGap(const TReadStroke& A, const TReadStroke& B);
[[nodiscard]] double InkGap(const TReadStroke& A, const TPageLabel& B,
                            const std::vector<TDot>& Dots);
[[nodiscard]] double InkGap(const TPageLabel& A, const TPageLabel& B);
[[nodiscard]] double InkGap(const QRectF& Box, const TReadStroke& B);
[[nodiscard]] double InkGap(const QRectF& Box, const TPageLabel& B);

// What a stroke's ink covers: its centreline's bounds grown by half its width.
[[nodiscard]] QRectF InkOf(const TReadStroke& Stroke);

// The style a stroke is drawn in, for counting styles and matching a key's sample.
struct TStrokeStyle {
    double Width;
    std::vector<double> Dashes;
    bool RoundCaps;
};
[[nodiscard]] TStrokeStyle StyleOf(const TReadStroke& Stroke);
[[nodiscard]] bool SameStyle(const TStrokeStyle& A, const TStrokeStyle& B);
