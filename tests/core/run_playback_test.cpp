// SPDX-License-Identifier: GPL-3.0-or-later
// The run's frames kept for stepping: bounded to a run's frames, each the grid as drawn, and
// none at all once memory runs short; the speeds' order.
#include "run_playback.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TGrid GridOf(std::int32_t N, std::int32_t A)
{
    TGrid Grid;
    BuildFrameGrid(Grid, N, A);
    return Grid;
}

TEST(RunRecording, KeepsEachFrameAsDrawnUntilMemoryRunsShort)
{
    struct TCase {
        const char* Name;
        std::int32_t Frames;    // offered
        std::int32_t ShortFrom; // the frame from which memory is short; 0: never
        std::int32_t Kept;      // frames kept at the end
        bool Failed;
    };
    const std::vector<TCase> Cases = {
        {"a run", FrameCount, 0, FrameCount, false},
        {"frames after a run's are not kept", FrameCount + 5, 0, FrameCount, false},
        {"short at the first frame", FrameCount, 1, 0, true},
        {"short half way: the frames before go too", FrameCount, 15, 0, true},
    };
    constexpr std::int32_t Size = 20;
    const auto Enough = static_cast<std::uint64_t>(TRunRecording::CopyBytes(Size));
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TRunRecording Recording;
        for (std::int32_t A = 1; A <= Case.Frames; ++A) {
            const bool Short = Case.ShortFrom != 0 && A >= Case.ShortFrom;
            // One byte short of the copy; 0 would be a system that does not say.
            Recording.Record(Size, GridOf(Size, A), Short ? Enough - 1 : Enough);
        }
        EXPECT_EQ(Recording.Count(), Case.Kept);
        EXPECT_EQ(Recording.Failed(), Case.Failed);
        for (std::int32_t A = 1; A <= Recording.Count(); ++A) {
            EXPECT_EQ(Recording.Frame(A).Size, Size);
            EXPECT_EQ(Recording.Frame(A).Grid, GridOf(Size, A)) << "frame " << A;
        }
        // A new run keeps frames again.
        Recording.Clear();
        EXPECT_TRUE(Recording.Record(Size, GridOf(Size, 1), 0));
        EXPECT_EQ(Recording.Count(), 1);
    }
}

TEST(PlaybackSpeed, SlowerAndFasterStopAtTheEnds)
{
    struct TCase {
        TPlaybackSpeed Speed;
        TPlaybackSpeed Slower;
        TPlaybackSpeed Faster;
    };
    const TCase Cases[] = {
        {TPlaybackSpeed::Normal, TPlaybackSpeed::Half, TPlaybackSpeed::Normal},
        {TPlaybackSpeed::Half, TPlaybackSpeed::Quarter, TPlaybackSpeed::Normal},
        {TPlaybackSpeed::Quarter, TPlaybackSpeed::Eighth, TPlaybackSpeed::Half},
        {TPlaybackSpeed::Eighth, TPlaybackSpeed::Eighth, TPlaybackSpeed::Quarter},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(RefreshesPerFrame(Case.Speed));
        EXPECT_EQ(SlowerSpeed(Case.Speed), Case.Slower);
        EXPECT_EQ(FasterSpeed(Case.Speed), Case.Faster);
    }
}

} // namespace
