// SPDX-License-Identifier: GPL-3.0-or-later
// Braille read off a page as a finger reads it: dots that lie on one line of cells, close
// enough to be one word or words one space apart, make a label; each dot's place in the label
// follows from the standard spacing alone (2.34 mm between the dots of a cell, 6.2 mm from
// cell to cell), and each cell becomes its character of Unicode's braille block.
#pragma once

#include "braille_table.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <vector>

struct TReadLabel {
    std::vector<TBrailleCell> Cells;
    QPointF Origin; // the centre of the first cell's dot 1
    QRectF Ink;     // what its dots cover

    // The cells as Unicode braille, U+2800 + the dots.
    [[nodiscard]] QString Unicode() const;
};

struct TReadBraille {
    std::vector<TReadLabel> Labels; // top to bottom, then left to right
    // Dots that sit on no cell's place, or a dot that is not 1.44 mm across: what is wrong.
    QString Problem;
};

// The dots: centres and diameters, in mm.
struct TDot {
    QPointF Centre;
    double Diameter;
};

[[nodiscard]] TReadBraille ReadBraille(const std::vector<TDot>& Dots);
