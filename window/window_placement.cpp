// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_placement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

// Places the frame on one axis: back from the far edge by what sticks out, but never before the
// near edge.
int Fit(int Start, int Length, int Low, int Room)
{
    return std::max(Low, std::min(Start, Low + Room - Length));
}

} // namespace

QPoint PlaceFrame(const QRect& Frame, const QRect& Available)
{
    if (Available.isEmpty())
        return Frame.topLeft();
    return {Fit(Frame.left(), Frame.width(), Available.left(), Available.width()),
            Fit(Frame.top(), Frame.height(), Available.top(), Available.height())};
}

QRect AvailableAreaFor(const QRect& Frame)
{
    const QScreen* Screen = QGuiApplication::screenAt(Frame.center());
    if (Screen == nullptr)
        Screen = QGuiApplication::primaryScreen();
    return Screen != nullptr ? Screen->availableGeometry() : QRect();
}
