// SPDX-License-Identifier: GPL-3.0-or-later
// The failure paths a size typed during a run opens that end without an error box: a size of
// 0, and text that does not convert. What each leaves on screen, and that Start works after.
// (A negative size and a size beyond memory, which do end in the box, are the window tests'.)
#include "window_probe.h"

#include "error_box_watcher.h"

#include "tchart.h"
#include "tform1.h"
#include "tspinedit.h"
#include "unit1.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class TFailurePaths : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(OpenMainForm()); }
    void TearDown() override { CloseMainForm(); }

    TSpinEdit& Size() { return *Form1->SpinEdit1; }

    // N series in frames 1 ... Last, M from there on.
    [[nodiscard]] static std::vector<int> Shown(int N, std::int32_t Last, int M)
    {
        std::vector<int> Series(FrameCount, M);
        std::fill(Series.begin(), Series.begin() + Last, N);
        return Series;
    }

    // Start again at whatever the field holds now: thirty whole frames at size Expected.
    void ExpectStartWorks(const QString& FieldAfter, std::int32_t Expected)
    {
        EXPECT_EQ(RunAnimationOf(*Form1).SeriesPerFrame, Shown(Expected, 0, Expected));
        EXPECT_EQ(Size().text(), FieldAfter);
        EXPECT_EQ(FrameNumber, FrameCount + 1);
        EXPECT_EQ(GridMismatch(Expected, FrameCount), "");
        EXPECT_EQ(ChartMismatch(*Form1->Chart1), "");
    }
};

constexpr std::int32_t ActAt = 5;

TEST_F(TFailurePaths, ZeroDuringARunLeavesAnEmptyChartWithoutAnError)
{
    const TErrorBoxWatcher Boxes;
    const TRunSeen Seen = RunAnimationOf(*Form1, ActAt, [this] { TypeSize(Size(), "0"); });

    ASSERT_EQ(Seen.ActedIn, ActAt);
    EXPECT_EQ(Seen.SeriesPerFrame, Shown(20, ActAt, 0));
    EXPECT_TRUE(Boxes.Seen().empty());
    EXPECT_EQ(FrameNumber, FrameCount + 1) << "0 is no error: the run goes on to its end";
    EXPECT_EQ(GridSize, 0);
    EXPECT_EQ(GridMismatch(0, FrameCount), "");
    EXPECT_EQ(ChartMismatch(*Form1->Chart1), "") << "the chart is left empty";

    // The field still has the focus; Start takes it, and the 0 comes into range.
    ExpectStartWorks("20", 20);
    EXPECT_TRUE(Boxes.Seen().empty());
}

TEST_F(TFailurePaths, TextThatDoesNotConvertReadsAsTwentyFromTheNextFrame)
{
    struct TCase {
        const char* Name;
        std::function<void(TSpinEdit&)> Enter;
        QString Field;
    };
    const auto Typed = [](const QString& Text) {
        return [Text](TSpinEdit& Field) { TypeSize(Field, Text); };
    };
    const auto Pasted = [](const QString& Text) {
        return [Text](TSpinEdit& Field) { PasteSize(Field, Text); };
    };
    const std::vector<TCase> Cases = {
        {"letters pasted", Pasted("abc"), "abc"},
        {"beyond 32 bits pasted", Pasted("99999999999"), "99999999999"},
        {"hexadecimal beyond 32 bits pasted", Pasted("$100000000"), "$100000000"},
        {"prefix without digits pasted", Pasted("0x"), "0x"},
        {"spaces only pasted", Pasted("   "), "   "},
        {"trailing space pasted", Pasted("30 "), "30 "},
        {"text cleared", Typed(""), ""},
        {"lone sign typed", Typed("-"), "-"},
        {"decimal fraction typed", Typed("1.5"), "1.5"},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Start from a size other than 20, so that reading 20 shows.
        TypeSize(Size(), "42");
        const TErrorBoxWatcher Boxes;
        const TRunSeen Seen = RunAnimationOf(*Form1, ActAt, [&] { Case.Enter(Size()); });

        ASSERT_EQ(Seen.ActedIn, ActAt);
        EXPECT_EQ(Size().text(), Case.Field);
        EXPECT_EQ(Seen.SeriesPerFrame, Shown(42, ActAt, 20));
        EXPECT_TRUE(Boxes.Seen().empty());
        EXPECT_EQ(GridMismatch(20, FrameCount), "");
        EXPECT_EQ(ChartMismatch(*Form1->Chart1), "");

        // Text that does not convert is left as it is when the field loses the focus.
        ExpectStartWorks(Case.Field, 20);
        EXPECT_TRUE(Boxes.Seen().empty());
    }
}

} // namespace
