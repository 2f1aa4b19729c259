// SPDX-License-Identifier: GPL-3.0-or-later
// The data cursor: a keyboard user's way over the chart's points, one key at a time. The
// cursor is a position on a snapshot's series and the moves a key makes of it; the widget
// keeps the position, turns keys into moves and speaks CursorText.
//
// The moves follow the picture as the chart first shows it: X grows to the right, and series
// 0 is drawn at the front, lowest on the screen, each later series behind the one before and
// higher. So Right goes to the next point, Up to the next series in list order (one further
// back), Page Up ten series further back. Series without points draw nothing: the cursor
// steps over them, and always stands on a point that exists.
#pragma once

#include "chart_snapshot.h"

#include <QString>

#include <optional>
#include <span>

struct TCursorPosition {
    int Series = 0; // the series' place in the list
    int Point = 0;  // the point's X

    friend bool operator==(const TCursorPosition&, const TCursorPosition&) = default;
};

enum class TCursorMove {
    Left,     // the previous point of the series
    Right,    // the next point
    Up,       // the next series in list order, further back; the same X, or its last point
    Down,     // the previous series, further to the front
    Home,     // the series' first point
    End,      // its last point
    PageUp,   // ten series up, or as far as there are
    PageDown, // ten series down
    Highest,  // the highest point (HighestPoint)
};

struct TCursorStep {
    TCursorPosition Position;
    // The move had nowhere to go (no wrapping at the edges): Position is where it started.
    // Highest never sets it.
    bool AtEdge = false;
};

// The highest point with a finite value; of equal ones the first series in list order, and
// in it the first point. nullopt: no value is finite.
[[nodiscard]] std::optional<TCursorPosition> HighestPoint(std::span<const TSeriesSnapshot> Series);

// Where exploring starts: the highest point; the first point when no value is finite.
// nullopt: there is no point.
[[nodiscard]] std::optional<TCursorPosition> CursorStart(std::span<const TSeriesSnapshot> Series);

// At where it exists; else, after the data changed, the nearest point that does: the nearest
// series with points (of two as near, the front one) and in it the nearest point. nullopt:
// there is no point.
[[nodiscard]] std::optional<TCursorPosition>
ExistingPosition(std::span<const TSeriesSnapshot> Series, TCursorPosition At);

// Where Move goes from From, From first brought to an existing point (ExistingPosition).
// nullopt: there is no point.
[[nodiscard]] std::optional<TCursorStep> MoveCursor(std::span<const TSeriesSnapshot> Series,
                                                    TCursorPosition From, TCursorMove Move);

// What the cursor says on At, an existing point: its value first, so that a screen reader cut
// off by the next key has said the number, then where it is: "4.15, Series 10, X 5", the
// series as the legend names it, X as the bottom axis labels it. A point as high as any other
// says so after its value ("11.97, highest, Series 10, X 9"), one as low as any "lowest",
// unless every value is the same; a value that is not finite says "no value". Reads every
// value.
[[nodiscard]] QString CursorText(const TChartSnapshot& Snapshot, TCursorPosition At);
// The value alone, as CursorText begins: "4.15", "11.97, highest".
[[nodiscard]] QString CursorValue(const TChartSnapshot& Snapshot, TCursorPosition At);

// What a move that had nowhere to go says: "Start of line." (Left, Home), "End of line."
// (Right, End), "Last series." (Up, Page Up: the back), "First series." (Down, Page Down);
// empty for Highest, which always arrives.
[[nodiscard]] QString EdgeText(TCursorMove Move);
// Where the edge of Move lies between the ears, for its sound: -1 the line's start, +1 its end,
// 0 the first and the last series.
[[nodiscard]] double EdgePan(TCursorMove Move);
