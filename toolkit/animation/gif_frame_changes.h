// SPDX-License-Identifier: GPL-3.0-or-later
// Where the frames of an animated GIF differ (tgif_writer.h): after the first frame each stores
// only the rectangle that changed over what is shown, and a transparent animation's frame also
// takes in the pixels the next frame turns transparent, which it must clear. The frames are
// 32-bit pixels of one size, as the writer prepares them: opaque ones, or 0 where transparent.
#pragma once

#include <QImage>
#include <QRect>

#include <cstdint>

// Row Y of Area in Image, an RGB32 image.
[[nodiscard]] inline const std::uint32_t* AreaRow(const QImage& Image, QRect Area, int Y)
{
    return reinterpret_cast<const std::uint32_t*>(Image.constScanLine(Area.top() + Y)) +
           Area.left();
}

// Where Frame differs from Previous (both RGB32 of one size); empty where nothing does.
[[nodiscard]] QRect ChangedRect(const QImage& Previous, const QImage& Frame);

// Where Frame has opaque pixels that Next makes transparent (both prepared, of one size); empty
// where it has none.
[[nodiscard]] QRect ClearedRect(const QImage& Frame, const QImage& Next);
