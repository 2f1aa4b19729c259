// SPDX-License-Identifier: GPL-3.0-or-later
// Where the main window opens: at its stored place when its whole frame fits on the
// screen there, else moved just enough that it does. A stored place made on a larger or
// less scaled screen must not leave the size field and Start out of reach.
#pragma once

#include <QPoint>
#include <QRect>

// The top-left corner for Frame (the window with its frame, at its stored place) that
// keeps it inside Available (the screen's area without panels), moving it as little as
// possible. A frame larger than Available keeps its top-left corner on it, so the title
// bar can still be grabbed. An empty Available leaves the frame where it is.
[[nodiscard]] QPoint PlaceFrame(const QRect& Frame, const QRect& Available);

// The available area of the screen holding Frame's centre, else of the primary screen;
// an empty rectangle without screens.
[[nodiscard]] QRect AvailableAreaFor(const QRect& Frame);
