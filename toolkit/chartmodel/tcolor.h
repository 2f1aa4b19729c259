// SPDX-License-Identifier: GPL-3.0-or-later
// Colour words as the program stores them, and their conversion for painting.
#pragma once

#include <QColor>

#include <cstdint>

// A colour word: red in the low byte, then green, then blue. The core declares the
// same alias (and clRed); an identical alias may be declared twice.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
// Not a colour: "use the series' own colour" for a point, "none yet" for a series.
inline constexpr TColor clNone = 0x1FFFFFFF;

[[nodiscard]] inline QColor ToQColor(TColor Color)
{
    return QColor(int(Color & 0xFF), int((Color >> 8) & 0xFF), int((Color >> 16) & 0xFF));
}
