// SPDX-License-Identifier: GPL-3.0-or-later
#include "gif_frame_changes.h"

#include <cstddef>
#include <cstring>

// Whole rows are compared first, so the column search below runs only between the first and last
// rows that differ. Row length comes from Frame alone, so Previous must match its size.
QRect ChangedRect(const QImage& Previous, const QImage& Frame)
{
    const auto RowBytes = std::size_t(Frame.width()) * 4;
    int Top = 0;
    int Bottom = Frame.height() - 1;
    while (Top <= Bottom &&
           std::memcmp(Previous.constScanLine(Top), Frame.constScanLine(Top), RowBytes) == 0)
        ++Top;
    if (Top > Bottom)
        return {};
    // No bound is needed: row Top is known to differ and stops the loop.
    while (std::memcmp(Previous.constScanLine(Bottom), Frame.constScanLine(Bottom), RowBytes) == 0)
        --Bottom;
    int Left = Frame.width();
    int Right = -1;
    for (int Y = Top; Y <= Bottom; ++Y) {
        const auto* A = reinterpret_cast<const std::uint32_t*>(Previous.constScanLine(Y));
        const auto* B = reinterpret_cast<const std::uint32_t*>(Frame.constScanLine(Y));
        // Only columns outside the span found so far are compared: with Left 10 and Right 20,
        // columns 0 to 9 here and those beyond 20 below.
        for (int X = 0; X < Left; ++X)
            if (A[X] != B[X]) {
                Left = X;
                break;
            }
        for (int X = Frame.width() - 1; X > Right; --X)
            if (A[X] != B[X]) {
                Right = X;
                break;
            }
    }
    return QRect(QPoint(Left, Top), QPoint(Right, Bottom));
}

QRect ClearedRect(const QImage& Frame, const QImage& Next)
{
    QRect Area;
    for (int Y = 0; Y < Frame.height(); ++Y) {
        const auto* A = reinterpret_cast<const std::uint32_t*>(Frame.constScanLine(Y));
        const auto* B = reinterpret_cast<const std::uint32_t*>(Next.constScanLine(Y));
        int Left = -1;
        int Right = -1;
        // A row's span includes any gaps: hits at columns 2 and 7 give a width of 6.
        for (int X = 0; X < Frame.width(); ++X)
            if (A[X] != 0 && B[X] == 0) {
                Left = Left < 0 ? X : Left;
                Right = X;
            }
        if (Left >= 0)
            Area |= QRect(Left, Y, Right - Left + 1, 1);
    }
    // Still null when no row had a hit, as uniting starts from a null rectangle.
    return Area;
}
