// SPDX-License-Identifier: GPL-3.0-or-later
#include "bell_animation.h"
#include "frame_memory.h"

namespace {

void AppendRows(TAnimationOps& Ops, const TGrid& Grid)
{
    for (std::size_t I = 0; I < Grid.size(); ++I)
        Ops.AppendRow(static_cast<std::int32_t>(I), Grid[I], clRed);
}

} // namespace

void DrawFrame(TAnimationOps& Ops, std::int32_t N, std::int32_t A, TGrid& Grid)
{
    Ops.EmptySeriesList();
    // A frame no larger than the last one fits in what that one held, so only a
    // growing frame asks the system, which costs about a tenth of a millisecond.
    const bool Grows = N > 0 && static_cast<std::size_t>(N) > Grid.size();
    if (Grows && !FrameFits(N, Ops.StorageCost(), Ops.AvailableMemory()))
        throw EOutOfMemory();
    for (std::int32_t K = 0; K < N; ++K)
        Ops.AddLineSeries();
    BuildFrameGrid(Grid, N, A);
    AppendRows(Ops, Grid);
}

void ShowGrid(TAnimationOps& Ops, const TGrid& Grid)
{
    Ops.EmptySeriesList();
    for (std::size_t K = 0; K < Grid.size(); ++K)
        Ops.AddLineSeries();
    AppendRows(Ops, Grid);
}

void RunAnimation(TAnimationOps& Ops, std::int32_t& GridSize, std::int32_t& FrameNumber,
                  TGrid& Grid)
{
    FrameNumber = 1;
    for (;;) {
        GridSize = Ops.ReadSize();
        DrawFrame(Ops, GridSize, FrameNumber, Grid);
        Ops.FrameDrawn(GridSize, FrameNumber, Grid);
        Ops.HandlePendingEvents();
        // A run nested in the events above has already drawn to the end.
        if (FrameNumber >= FrameCount)
            break;
        ++FrameNumber;
    }
    FrameNumber = FrameCount + 1;
}
