// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's summary sentence: the program's bells as a run draws them, and other shapes.
#include "bell_animation.h"
#include "chart_summary.h"
#include "value_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

using namespace chart_test;

namespace {

// Checks the sentence ChartSummary makes from a snapshot, comparing the whole text so that
// wording, rounding and position are all held. Each test fills rows of values, wraps them in a
// TRowsSnapshot and passes its Snapshot on, so no chart or window is needed. Bells come from
// BuildFrameGrid, either as table cases with fixed sentences or in a loop that works out the
// expected numbers itself; other shapes are written out by hand. The wrapper must stay alive
// during the call, because the series only view the rows it holds.
constexpr double NaN = NAN;

// One bell case. Name also becomes the suffix of the test's name, where GoogleTest takes only
// letters, digits and underscores and wants each one unique within the suite.
struct TBellRow {
    const char* Name;
    int Size;
    // Scales the height but not the width: the peak is Frame / sqrt(2 pi), so frame 1 reads 0.40
    // and frame 30 reads 11.97, while both fall to half at 8.3 steps.
    int Frame;
    // Changes how numbers are written, not the words: the German case expects 11,97 in an
    // otherwise equal English sentence.
    QLocale Locale;
    const char* Expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TBellRow. Without it a failing case would be shown as a dump of the struct's bytes.
void PrintTo(const TBellRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

class BellSummaryTest : public testing::TestWithParam<TBellRow> {};

TEST_P(BellSummaryTest, TellsTheBell)
{
    const TBellRow& Row = GetParam();
    TGrid Grid;
    BuildFrameGrid(Grid, Row.Size, Row.Frame);
    // No titles are given, so every series has an empty one and the sentence falls back on a
    // number counted from 1, as in "Series 10".
    const TRowsSnapshot Data(Grid, {}, Row.Locale);
    EXPECT_EQ(ChartSummary(Data.Snapshot).toStdString(), Row.Expected);
}

// Even sizes reach one further past the middle than before it: one corner lowest.
INSTANTIATE_TEST_SUITE_P(
    Rows, BellSummaryTest,
    testing::Values(
        TBellRow{"Size20Frame1", 20, 1, QLocale::c(),
                 "A round bell, highest in the middle: 0.40 at X 9 of Series 10, falling to 0.05 "
                 "at a corner. It falls to half its height 8.3 steps from the peak."},
        TBellRow{"Size20Frame30", 20, 30, QLocale::c(),
                 "A round bell, highest in the middle: 11.97 at X 9 of Series 10, falling to 1.62 "
                 "at a corner. It falls to half its height 8.3 steps from the peak."},
        TBellRow{"Size20Frame30German", 20, 30, QLocale(QLocale::German),
                 "A round bell, highest in the middle: 11,97 at X 9 of Series 10, falling to 1,62 "
                 "at a corner. It falls to half its height 8,3 steps from the peak."},
        TBellRow{"Size21Frame1", 21, 1, QLocale::c(),
                 "A round bell, highest in the middle: 0.40 at X 10 of Series 11, falling to 0.05 "
                 "at the corners. It falls to half its height 8.3 steps from the peak."},
        TBellRow{"Size21Frame30", 21, 30, QLocale::c(),
                 "A round bell, highest in the middle: 11.97 at X 10 of Series 11, falling to "
                 "1.62 at the corners. It falls to half its height 8.3 steps from the peak."},
        TBellRow{"Size60Frame1", 60, 1, QLocale::c(),
                 "A round bell, highest in the middle: 0.40 at X 29 of Series 30, falling to 0.00 "
                 "all round the edges. It falls to half its height 8.3 steps from the peak."},
        TBellRow{"Size100Frame30", 100, 30, QLocale::c(),
                 "A round bell, highest in the middle: 11.97 at X 49 of Series 50, falling to "
                 "0.00 all round the edges. It falls to half its height 8.3 steps from the peak."},
        // Too small a grid for the bell to fall to half: it says so, not a width it does not
        // show.
        TBellRow{"Size5Frame30", 5, 30, QLocale::c(),
                 "A round bell, highest in the middle: 11.97 at X 2 of Series 3, falling to 11.05 "
                 "at the corners. It stays above half its height out to the edges."}),
    [](const testing::TestParamInfo<TBellRow>& Info) { return std::string(Info.param.Name); });

// Every frame of a run at each size: the peak is Frame / sqrt(2 pi) at the middle, the lowest
// value lies where X and the row are both 10 from it (sizes 20 and 21), or reads 0.00 all
// along the edges, which lie 29 and 49 from the middle and further. At every frame the bell
// falls to half its height 10 sqrt(ln 2) = 8.33 steps from the peak, which the lines, straight
// between the points, put at 8.33 too (8 + (e^-0.64 - 1/2) / (e^-0.64 - e^-0.81)).
TEST(BellSummary, EveryFrameOfARun)
{
    // 20 and 21 tell an even size from an odd one while the corners still read above zero; 60 and
    // 100 are wide enough for the edges to read 0.00.
    for (const int Size : {20, 21, 60, 100})
        for (int Frame = 1; Frame <= FrameCount; ++Frame) {
            // All sizes and frames share one test, so a failure names its pair only through this
            // trace.
            SCOPED_TRACE(testing::Message() << "size " << Size << " frame " << Frame);
            // Integer division picks the lower of the two middle points of an even size: 20 gives
            // 9, with 9 points before it and 10 after, and 21 gives 10, with 10 on both sides.
            const int Middle = (Size - 1) / 2;
            const double Peak = Frame / std::sqrt(2 * std::numbers::pi);
            // The bell falls as exp(-d^2 / 100), and at 10 steps both ways d^2 is 200, hence
            // exp(-2). For frame 30 that is 11.968 * 0.1353 = 1.62. The unrounded peak is used, so
            // rounding happens once. Size 20 has one corner that far out, size 21 has four.
            const QString Low = Size < 60 ? QStringLiteral("%1 at %2")
                                                .arg(QString::number(Peak * std::exp(-2.0), 'f', 2),
                                                     Size == 20 ? "a corner" : "the corners")
                                          : QStringLiteral("0.00 all round the edges");
            TGrid Grid;
            BuildFrameGrid(Grid, Size, Frame);
            // The default C locale matches QString::number, which always writes a decimal point.
            const TRowsSnapshot Data(Grid);
            // X counts from 0 and series from 1, so the same middle appears as Middle and as
            // Middle + 1.
            EXPECT_EQ(ChartSummary(Data.Snapshot),
                      QStringLiteral("A round bell, highest in the middle: %1 at X %2 of Series "
                                     "%3, falling to %4. It falls to half its height 8.3 steps "
                                     "from the peak.")
                          .arg(QString::number(Peak, 'f', 2), QString::number(Middle),
                               QString::number(Middle + 1), Low));
        }
}

struct TSummaryRow {
    const char* Name;
    // Each inner vector is one series and its index is X. Series may be empty or differ in length,
    // and NaN or an infinity stands for a point without a value.
    std::vector<std::vector<double>> Rows;
    const char* Expected;
};

void PrintTo(const TSummaryRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

class ChartSummaryTest : public testing::TestWithParam<TSummaryRow> {};

TEST_P(ChartSummaryTest, TellsTheShape)
{
    const TSummaryRow& Row = GetParam();
    // Only the first series gets a title; later ones are expected by number, such as "Series 2".
    const TRowsSnapshot Data(Row.Rows, {QStringLiteral("Line")});
    EXPECT_EQ(ChartSummary(Data.Snapshot).toStdString(), Row.Expected);
}

// The size-21 bell of frame 30 with its peak gone: the four around it are the highest.
std::vector<std::vector<double>> BellWithoutPeak()
{
    TGrid Grid;
    BuildFrameGrid(Grid, 21, 30);
    // Row 10 is Series 11, the middle of 21. The highest value left is 11.968 * exp(-0.01) =
    // 11.85, first met at X 10 of Series 10. Half of that lies about 8.4 rows from the old middle,
    // so 7.4 from the new peak, across the lines.
    Grid[10][10] = NaN;
    return Grid;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ChartSummaryTest,
    testing::Values(
        TSummaryRow{"NoSeries", {}, "No lines drawn."},
        TSummaryRow{"SeriesWithoutPoints", {{}, {}}, "No points drawn."},
        TSummaryRow{"NoValueIsFinite", {{NaN}, {INFINITY}}, "No values drawn."},
        TSummaryRow{"ASinglePoint", {{5}}, "A single point: 5.00 at X 0 of Line."},
        TSummaryRow{"ASingleValue",
                    {{NaN, 3}, {NaN}},
                    "A single value: 3.00 at X 1 of Line; 2 points have no value."},
        TSummaryRow{"Flat", {{2, 2, 2}, {2, 2, 2}}, "Flat at 2.00."},
        TSummaryRow{
            "FlatAsItReads", {{2.001, NaN}, {1.999, 2}}, "Flat at 2.00; 1 point has no value."},
        TSummaryRow{"OneSeriesAHump",
                    {{1, 3, 5, 3, 1}},
                    "A hump, highest in the middle: 5.00 at X 2 of Line, falling to 1.00 at both "
                    "ends. It falls to half its height 1.3 steps from the peak."},
        TSummaryRow{"OneSeriesRising",
                    {{0, 1, 2, 3}},
                    "A slope, highest at one end: 3.00 at X 3 of Line, falling to 0.00 at one "
                    "end. It falls to half its height 1.5 steps from the peak."},
        TSummaryRow{"OneSeriesNeverHalf",
                    {{3, 4, 3}},
                    "A hump, highest in the middle: 4.00 at X 1 of Line, falling to 3.00 at both "
                    "ends. It stays above half its height to its ends."},
        // Below zero a peak has no height to halve.
        TSummaryRow{"OneSeriesAHumpBelowZero",
                    {{-3, -1, -3}},
                    "A hump, highest in the middle: -1.00 at X 1 of Line, falling to -3.00 at "
                    "both ends."},
        TSummaryRow{"OneSeriesUneven",
                    {{1, 4, 2, 5, 0}},
                    "An uneven line, highest off-centre: 5.00 at X 3 of Line, falling to 0.00 at "
                    "one end."},
        TSummaryRow{"OneSeriesADip",
                    {{4, 1, 0, 2, 3}},
                    "A dip, highest at one end: 4.00 at X 0 of Line, falling to 0.00 in the "
                    "middle."},
        TSummaryRow{"SeriesOfOnePointAcrossTheDepth",
                    {{1}, {3}, {2}},
                    "A hump, highest in the middle: 3.00 at X 0 of Series 2, falling to 1.00 at "
                    "one end. It falls to half its height 0.8 steps from the peak."},
        TSummaryRow{"ASlopeToACorner",
                    {{0, 1, 2}, {1, 2, 3}, {2, 3, 4}},
                    "A slope, highest at a corner: 4.00 at X 2 of Series 3, falling to 0.00 at a "
                    "corner. It falls to half its height 2.0 steps from the peak."},
        TSummaryRow{"ASlopeToAnEdge",
                    {{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}},
                    "A slope, highest along one edge: 3.00 at X 3 of Line, falling to 0.00 along "
                    "one edge. It falls to half its height 1.5 steps from the peak along the "
                    "lines, and stays above half across them."},
        TSummaryRow{"ARidgeFrontToBack",
                    {{0, 3, 0}, {0, 3, 0}, {0, 3, 0}},
                    "A ridge, highest along X 1: 3.00 at X 1 of Line, falling to 0.00 along two "
                    "edges. It falls to half its height 0.5 steps from the peak along the lines, "
                    "and stays above half across them."},
        TSummaryRow{"AHillNotRound",
                    {{0, 0, 0, 0}, {0, 2, 1, 0}, {0, 0.5, 0.5, 0}, {0, 0, 0, 0}},
                    "A hill, highest in the middle: 2.00 at X 1 of Series 2, falling to 0.00 all "
                    "round the edges. It falls to half its height 0.8 steps from the peak along "
                    "the lines, 0.6 across them."},
        TSummaryRow{"ABowl",
                    {{2, 1, 2}, {1, 0, 1}, {2, 1, 2}},
                    "A bowl, highest at the corners: 2.00 at X 0 of Line, falling to 0.00 in the "
                    "middle."},
        TSummaryRow{"Uneven",
                    {{0, 1, 0}, {1, 0, 1}, {0, 1, 0}},
                    "An uneven surface, highest on the edges: 1.00 at X 1 of Line, falling to 0.00 "
                    "at 5 points."},
        TSummaryRow{"ABellWithoutItsPeak", BellWithoutPeak(),
                    "A round bell, highest in the middle: 11.85 at X 10 of Series 10, falling to "
                    "1.62 at the corners; 1 point has no value. It falls to half its height 8.3 "
                    "steps from the peak along the lines, 7.4 across them."}),
    [](const testing::TestParamInfo<TSummaryRow>& Info) { return std::string(Info.param.Name); });

} // namespace
