// SPDX-License-Identifier: GPL-3.0-or-later
#include "bell_animation.h"
#include "frame_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace {

struct TPoint {
    double X;
    double Y;
    std::string Label;
    TColor Color;
};
using TSeries = std::vector<TPoint>;

// A chart that records what the run does to it. Each HandlePendingEvents takes a
// snapshot of the series list: that is what the window would paint.
class TRecordingOps : public TAnimationOps {
public:
    std::function<std::int32_t(int Frame)> SizeAt = [](int) { return 20; };
    std::function<void(int Frame)> OnEvents = [](int) {};
    // What the system would report: plenty for any frame the tests draw, far too little for
    // a size in the millions. 0 would be a system that does not say.
    std::uint64_t Available = std::uint64_t{16} << 30;

    int SizeReads = 0;
    int SeriesCreated = 0;
    int RowsAppended = 0;
    mutable int MemoryAsked = 0;
    std::vector<TSeries> List;                 // the chart's series list
    std::vector<std::vector<TSeries>> Painted; // the list at each HandlePendingEvents

    std::int32_t ReadSize() override { return SizeAt(++SizeReads); }
    void EmptySeriesList() override { List.clear(); }
    void AddLineSeries() override
    {
        ++SeriesCreated;
        List.emplace_back();
    }
    void AppendRow(std::int32_t Position, std::span<const double> Values, TColor Color) override
    {
        ++RowsAppended;
        ASSERT_GE(Position, 0);
        ASSERT_LT(static_cast<std::size_t>(Position), List.size()) << "series not attached";
        auto& Series = List[static_cast<std::size_t>(Position)];
        for (const double Value : Values)
            Series.push_back({static_cast<double>(Series.size()), Value, std::string(), Color});
    }
    void HandlePendingEvents() override
    {
        Painted.push_back(List);
        OnEvents(static_cast<int>(Painted.size()));
    }
    TStorageCost StorageCost() const override { return {64, sizeof(TPoint)}; }
    std::uint64_t AvailableMemory() const override
    {
        ++MemoryAsked;
        return Available;
    }
};

struct TAnimation {
    std::int32_t GridSize = 0;
    std::int32_t FrameNumber = 0;
    TGrid Grid;
    TRecordingOps Ops;

    void Run() { RunAnimation(Ops, GridSize, FrameNumber, Grid); }
};

// The painted list must be N series of N red points, series i holding grid row i.
void ExpectFrame(const std::vector<TSeries>& List, std::int32_t N, std::int32_t A)
{
    ASSERT_EQ(List.size(), static_cast<std::size_t>(N)) << "frame " << A;
    const std::int32_t M = (N - 1) / 2;
    for (std::int32_t I = 0; I < N; ++I) {
        ASSERT_EQ(List[I].size(), static_cast<std::size_t>(N)) << "frame " << A << " series " << I;
        for (std::int32_t J = 0; J < N; ++J) {
            const TPoint& Point = List[I][J];
            ASSERT_EQ(Point.X, J);
            ASSERT_EQ(Point.Y, BellHeight(A, I - M, J - M))
                << "frame " << A << " at " << I << "," << J;
            ASSERT_EQ(Point.Label, "");
            ASSERT_EQ(Point.Color, 255u);
        }
    }
}

TEST(AnimationRun, DrawsThirtyGrowingFramesOfRedRows)
{
    TAnimation Animation;
    Animation.Run();

    EXPECT_EQ(Animation.Ops.SizeReads, 30);
    EXPECT_EQ(Animation.Ops.SeriesCreated, 600);
    // Each row reaches its series whole, in one call.
    EXPECT_EQ(Animation.Ops.RowsAppended, 600);
    ASSERT_EQ(Animation.Ops.Painted.size(), 30u);
    for (std::int32_t A = 1; A <= 30; ++A)
        ExpectFrame(Animation.Ops.Painted[A - 1], 20, A);
    ExpectFrame(Animation.Ops.List, 20, 30);
    EXPECT_EQ(Animation.FrameNumber, 31);
    EXPECT_EQ(Animation.GridSize, 20);
    ASSERT_EQ(Animation.Grid.size(), 20u);
    EXPECT_EQ(Animation.Grid[9][9], BellHeight(30, 0, 0));
}

struct TSizeScript {
    const char* Name;
    std::function<std::int32_t(int Frame)> SizeAt;
};

// The size is read afresh at every frame, so any change shows from the next frame on.
TEST(AnimationRun, EachFrameUsesTheSizeReadAtItsStart)
{
    const TSizeScript Scripts[] = {
        {"20 changes to 21 between frames 5 and 6", [](int F) { return F <= 5 ? 20 : 21; }},
        {"a size of 0 empties one frame only", [](int F) { return F == 4 ? 0 : 20; }},
        {"a size of 1 is one series of one point", [](int) { return 1; }},
        {"a size beyond the control's range is used as read",
         [](int F) { return F % 2 ? 5 : 150; }},
    };
    for (const auto& Script : Scripts) {
        SCOPED_TRACE(Script.Name);
        TAnimation Animation;
        Animation.Ops.SizeAt = Script.SizeAt;
        Animation.Run();
        ASSERT_EQ(Animation.Ops.Painted.size(), 30u);
        for (int F = 1; F <= 30; ++F)
            ExpectFrame(Animation.Ops.Painted[F - 1], Script.SizeAt(F), F);
        EXPECT_EQ(Animation.FrameNumber, 31);
        EXPECT_EQ(Animation.GridSize, Script.SizeAt(30));
    }
}

TEST(AnimationRun, StartsAgainFromFrameOneAndTheSizeOfItsOwnFirstFrame)
{
    TAnimation Animation;
    Animation.Run();
    Animation.Ops.SizeAt = [](int) { return 21; };
    Animation.Ops.Painted.clear();
    Animation.Run();
    ASSERT_EQ(Animation.Ops.Painted.size(), 30u);
    ExpectFrame(Animation.Ops.Painted.front(), 21, 1);
    EXPECT_EQ(Animation.FrameNumber, 31);
}

struct TFailure {
    const char* Name;
    std::int32_t BadSize;
    const char* Message;
};

// A failing frame ends the run at once: the list stays empty, the grid keeps the
// last good frame, FrameNumber names the failed frame, and the next run works.
TEST(AnimationRun, AFailingFrameEndsTheRunAndLeavesTheChartEmpty)
{
    const TFailure Failures[] = {
        {"negative size", -3, "Range check error"},
        {"size that cannot be held", 10'000'000, "Out of memory"},
        {"largest 32-bit size", std::numeric_limits<std::int32_t>::max(), "Out of memory"},
    };
    for (const auto& Failure : Failures) {
        SCOPED_TRACE(Failure.Name);
        TAnimation Animation;
        Animation.Ops.SizeAt = [&](int F) { return F == 7 ? Failure.BadSize : 20; };

        const auto Start = std::chrono::steady_clock::now();
        try {
            Animation.Run();
            FAIL() << "the run did not fail";
        } catch (const std::exception& Error) {
            EXPECT_STREQ(Error.what(), Failure.Message);
        }
        // Checked before anything is allocated, not after minutes of trying.
        EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::seconds(10));

        EXPECT_EQ(Animation.FrameNumber, 7);
        EXPECT_EQ(Animation.GridSize, Failure.BadSize);
        EXPECT_EQ(Animation.Ops.Painted.size(), 6u);
        EXPECT_TRUE(Animation.Ops.List.empty());
        EXPECT_EQ(Animation.Ops.SeriesCreated, 6 * 20);
        ASSERT_EQ(Animation.Grid.size(), 20u);
        EXPECT_EQ(Animation.Grid[9][9], BellHeight(6, 0, 0));

        Animation.Ops.SizeAt = [](int) { return 20; };
        Animation.Ops.Painted.clear();
        Animation.Run();
        EXPECT_EQ(Animation.Ops.Painted.size(), 30u);
        EXPECT_EQ(Animation.FrameNumber, 31);
    }
}

TEST(AnimationRun, ALargeFrameThatFitsIsDrawn)
{
    // Frame 1 at 2000 (4 million points), then a negative size stops the run early.
    TAnimation Animation;
    Animation.Ops.SizeAt = [](int F) { return F == 1 ? 2000 : -1; };
    EXPECT_THROW(Animation.Run(), ERangeError);
    ASSERT_EQ(Animation.Ops.Painted.size(), 1u);
    const auto& Frame = Animation.Ops.Painted.front();
    ASSERT_EQ(Frame.size(), 2000u);
    EXPECT_EQ(Frame[999][999].Y, BellHeight(1, 0, 0));
    EXPECT_EQ(Frame[1999].size(), 2000u);
}

TEST(AnimationRun, AnInterruptedRunEndsWhenANestedRunReturns)
{
    TAnimation Animation;
    bool Nested = false;
    Animation.Ops.OnEvents = [&](int Painted) {
        if (Painted == 3 && !Nested) {
            Nested = true;
            Animation.Run();
        }
    };
    Animation.Run();
    // Frames 1-3 of the first run, then the nested run's thirty, and nothing after.
    ASSERT_EQ(Animation.Ops.Painted.size(), 33u);
    for (int F = 1; F <= 30; ++F)
        ExpectFrame(Animation.Ops.Painted[F + 2], 20, F);
    EXPECT_EQ(Animation.Ops.SizeReads, 33);
    EXPECT_EQ(Animation.FrameNumber, 31);
}

struct TFitCase {
    const char* Name;
    std::int32_t N;
    std::uint64_t Available;
    bool Fits;
};

TEST(FrameFits, ComparesTheFrameWithTheMemoryAvailable)
{
    const TStorageCost Cost{100, 16};
    // Size 10: 100 values of 8 + 16 bytes, 10 rows of 24 + 100 bytes.
    const std::uint64_t Ten = 100 * (8 + 16) + 10 * (sizeof(std::vector<double>) + 100);
    const TFitCase Cases[] = {
        {"nothing to hold at size 0", 0, 1, true},
        {"negative sizes fail later, as range errors", -3, 1, true},
        {"unknown memory lets the frame try", std::numeric_limits<std::int32_t>::max(), 0, true},
        {"exactly enough", 10, Ten, true},
        {"one byte short", 10, Ten - 1, false},
        {"largest size never fits", std::numeric_limits<std::int32_t>::max(),
         std::numeric_limits<std::uint64_t>::max(), false},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(FrameFits(Case.N, Cost, Case.Available), Case.Fits);
    }
}

struct TMemoryCase {
    const char* Name;
    std::vector<std::int32_t> Sizes; // frame 1, 2, ...; the last one repeats
    std::uint64_t Available;
    int Asked;       // how often the run asks for the memory available
    int FailedFrame; // the frame refused with "Out of memory", 0 for none
};

// The memory question goes to the operations, only for a frame larger than the grid held,
// and its answer decides before anything of the frame is allocated.
TEST(AnimationRun, AsksTheOperationsForMemoryOnlyWhenAFrameGrows)
{
    const std::uint64_t Size20 = static_cast<std::uint64_t>(FrameBytes(20, {64, sizeof(TPoint)}));
    const TMemoryCase Cases[] = {
        {"the same size throughout asks once", {20}, Size20, 1, 0},
        {"each growth asks again", {20, 21, 22, 20}, Size20 * 2, 3, 0},
        {"shrinking never asks", {30, 20, 10}, Size20 * 4, 1, 0},
        {"a size of 0 holds nothing and never asks", {0}, 1, 0, 0},
        {"a frame one byte beyond the memory is refused", {20}, Size20 - 1, 1, 1},
        {"growing past the memory is refused at that frame", {20, 20, 40}, Size20, 2, 3},
        {"a system that does not say lets every frame try", {20, 60}, 0, 2, 0},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TAnimation Animation;
        Animation.Ops.Available = Case.Available;
        Animation.Ops.SizeAt = [&](int F) {
            return Case.Sizes[std::min(static_cast<std::size_t>(F), Case.Sizes.size()) - 1];
        };
        if (Case.FailedFrame == 0) {
            Animation.Run();
            EXPECT_EQ(Animation.Ops.Painted.size(), 30u);
        } else {
            EXPECT_THROW(Animation.Run(), EOutOfMemory);
            EXPECT_EQ(Animation.FrameNumber, Case.FailedFrame);
            EXPECT_TRUE(Animation.Ops.List.empty());
            EXPECT_EQ(Animation.Ops.SeriesCreated, 20 * (Case.FailedFrame - 1));
        }
        EXPECT_EQ(Animation.Ops.MemoryAsked, Case.Asked);
    }
}

} // namespace
