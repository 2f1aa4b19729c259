// SPDX-License-Identifier: GPL-3.0-or-later
// The bell animation core: the bell function, the frame grid and the run that
// turns thirty grids into chart series. Standard C++ only: the run reaches the
// chart and the window through TAnimationOps, so it builds and runs without them.
//
// Files of this folder:
//   bell_animation  this header: what the window and the export call.
//   bell_height     BellHeight, one value of the bell, rounded once, and BellContourRadius,
//                   where it stands at a height;
//   bell_terms      its two halves in the widest floating type, shared with
//   frame_grid      BuildFrameGrid, the N x N heights of one frame.
//   frame_memory    whether a frame's series and grid fit in the memory still to be had.
//   animation_run   DrawFrame and RunAnimation: the thirty frames through TAnimationOps.
//   run_playback    the run at one's own pace: its speeds, its frames kept, and what
//                   pausing, stepping and replaying them do.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

// N rows of N heights; row i holds the samples at X = i - m, column j at Y = j - m.
using TGrid = std::vector<std::vector<double>>;

// A colour word: red in the low byte, then green, then blue.
using TColor = std::uint32_t;
inline constexpr TColor clRed = 0x0000FF;

// A run draws the frames with amplitudes 1 ... FrameCount.
inline constexpr std::int32_t FrameCount = 30;

// Failures carry the system's own messages; nothing in the core catches them.
class ERangeError : public std::runtime_error {
public:
    ERangeError() : std::runtime_error("Range check error") {}
};

class EOutOfMemory : public std::runtime_error {
public:
    EOutOfMemory() : std::runtime_error("Out of memory") {}
};

// A * exp(-(X^2 + Y^2) / 100) / sqrt(2 pi), computed in the widest floating type
// (BellTerms::TWidest) and rounded once to double. Peak A / sqrt(2 pi) at the origin.
[[nodiscard]] double BellHeight(std::int32_t A, double X, double Y);

// How far from the peak, in grid steps, frame A's bell stands at Height: the ring of that
// height seen from above, of radius 10 * sqrt(ln(peak / Height)) with the peak A / sqrt(2 pi).
// 0 at the peak itself; NaN for a height the frame does not reach (above its peak) or that it
// reaches nowhere (0 and below).
[[nodiscard]] double BellContourRadius(std::int32_t A, double Height);

// Resizes Grid to N x N (rows below N keep their storage) and fills it with
// BellHeight(A, i - m, j - m), m = (N - 1) / 2. N < 0 throws ERangeError before
// anything changes; storage that cannot be had throws EOutOfMemory.
void BuildFrameGrid(TGrid& Grid, std::int32_t N, std::int32_t A);

// What a frame costs the chart, besides the grid, to hold its series.
struct TStorageCost {
    std::uint64_t SeriesBytes = 0; // one empty series, with its place in the list
    std::uint64_t PointBytes = 0;  // one appended point
};

// The chart and window operations the run needs, and nothing more.
class TAnimationOps {
public:
    virtual ~TAnimationOps() = default;

    // The size control's value, unclamped.
    virtual std::int32_t ReadSize() = 0;
    // Takes every series off the chart's series list.
    virtual void EmptySeriesList() = 0;
    // Creates an empty line series owned by the chart and appends it to the list.
    virtual void AddLineSeries() = 0;
    // Appends Values to the series at Position, each a point without a label in Color: the
    // first at X = the series' former point count, the others after it. A row at a time, so
    // that the chart takes a frame's millions of values in N calls, not one call each.
    virtual void AppendRow(std::int32_t Position, std::span<const double> Values, TColor Color) = 0;
    // Handles every waiting window event; the chart repaints here.
    virtual void HandlePendingEvents() = 0;
    // Frame A is on the chart at size N, built from Grid. It is called before the frame's events
    // are handled, so that whoever keeps the frames can show them again.
    virtual void FrameDrawn(std::int32_t /*N*/, std::int32_t /*A*/, const TGrid& /*Grid*/) {}
    // What the chart needs to hold a series and a point, for the memory check.
    [[nodiscard]] virtual TStorageCost StorageCost() const = 0;
    // Bytes this process can still get, or 0 when the system does not say (a frame
    // is then allowed to try). Asked only before a frame larger than the last one.
    [[nodiscard]] virtual std::uint64_t AvailableMemory() const = 0;
};

// One frame of amplitude A at size N, everything but reading the size and handling
// events: empties the series list, adds N series, builds the grid and appends row i
// to series i in red. A frame that cannot be held throws EOutOfMemory before it
// adds a series; N < 0 throws ERangeError with the list left empty.
void DrawFrame(TAnimationOps& Ops, std::int32_t N, std::int32_t A, TGrid& Grid);

// Puts a frame's Grid on the chart again as DrawFrame put it: the series list emptied, one
// series per row, row i appended to series i in red.
void ShowGrid(TAnimationOps& Ops, const TGrid& Grid);

// Draws FrameCount frames through Ops. GridSize, FrameNumber and Grid belong to
// the caller and keep their values between runs. An error ends the run at once,
// with FrameNumber at the frame that failed; otherwise it ends at FrameCount + 1.
// A run nested inside HandlePendingEvents draws to the end, and the run it
// interrupted then ends as soon as it gets control back.
void RunAnimation(TAnimationOps& Ops, std::int32_t& GridSize, std::int32_t& FrameNumber,
                  TGrid& Grid);
