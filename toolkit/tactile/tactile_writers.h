// SPDX-License-Identifier: GPL-3.0-or-later
// The tactile page as a file: SVG, written as text by tactile_svg.cpp, or PDF, drawn through
// QPdfWriter by tactile_pdf.cpp. Both draw the very same page: each braille dot a filled
// black circle, each line a black stroke of its style's width and dashes, each ring a stroked
// circle, on white; with print labels, each label's text in small grey print beside its
// braille, where a sighted teacher reads what the student feels. Which of them writes each
// tactile picture's format of the table of formats (file_formats.h) is a row of
// tactile_writers.cpp.
#pragma once

#include "file_formats.h"
#include "tactile_page.h"
#include "terror.h"

#include <QColor>

class QIODevice;

// The print beside the braille: small, and grey, so that on swell paper it does not rise.
inline constexpr double PrintPoints = 7;
inline constexpr double PrintGap = 2; // mm between the braille and its print
inline const QColor PrintColor(0x80, 0x80, 0x80);

// Writes Page to Device, which is open for writing: SVG text, or a PDF of one page of the
// page's paper. A device that does not take every byte is a Write error with its reason.
[[nodiscard]] TError WriteTactileSvg(QIODevice& Device, const TTactilePage& Page);
[[nodiscard]] TError WriteTactilePdf(QIODevice& Device, const TTactilePage& Page);
// Writes Page to Device as Format, a tactile picture's format of the table; a format of
// another kind is a Limit error naming it.
[[nodiscard]] TError WriteTactilePage(QIODevice& Device, TFileFormat Format,
                                      const TTactilePage& Page);
