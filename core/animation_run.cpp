// SPDX-License-Identifier: GPL-3.0-or-later
#include "bell_animation.h"
#include "frame_memory.h"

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
    for (std::int32_t I = 0; I < N; ++I) {
        const auto& Row = Grid[static_cast<std::size_t>(I)];
        for (const double Value : Row)
            Ops.AppendValue(I, Value, {}, clRed);
    }
}

void RunAnimation(TAnimationOps& Ops, std::int32_t& GridSize, std::int32_t& FrameNumber,
                  TGrid& Grid)
{
    FrameNumber = 1;
    for (;;) {
        GridSize = Ops.ReadSize();
        DrawFrame(Ops, GridSize, FrameNumber, Grid);
        Ops.HandlePendingEvents();
        // A run nested in the events above has already drawn to the end.
        if (FrameNumber >= FrameCount)
            break;
        ++FrameNumber;
    }
    FrameNumber = FrameCount + 1;
}
