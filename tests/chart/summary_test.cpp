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

constexpr double NaN = NAN;

struct TBellRow {
    const char* Name;
    int Size;
    int Frame;
    QLocale Locale;
    const char* Expected;
};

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
    const TRowsSnapshot Data(Grid, {}, Row.Locale);
    EXPECT_EQ(ChartSummary(Data.Snapshot), QString::fromUtf8(Row.Expected));
}

// Even sizes reach one further past the middle than before it: one corner lowest.
INSTANTIATE_TEST_SUITE_P(
    Rows, BellSummaryTest,
    testing::Values(
        TBellRow{"Size20Frame1", 20, 1, QLocale::c(),
                 "A round bell, highest in the middle: 0.40 at X 9 of Series 10, falling to 0.05 "
                 "at a corner."},
        TBellRow{"Size20Frame30", 20, 30, QLocale::c(),
                 "A round bell, highest in the middle: 11.97 at X 9 of Series 10, falling to 1.62 "
                 "at a corner."},
        TBellRow{"Size20Frame30German", 20, 30, QLocale(QLocale::German),
                 "A round bell, highest in the middle: 11,97 at X 9 of Series 10, falling to 1,62 "
                 "at a corner."},
        TBellRow{"Size21Frame1", 21, 1, QLocale::c(),
                 "A round bell, highest in the middle: 0.40 at X 10 of Series 11, falling to 0.05 "
                 "at the corners."},
        TBellRow{"Size21Frame30", 21, 30, QLocale::c(),
                 "A round bell, highest in the middle: 11.97 at X 10 of Series 11, falling to "
                 "1.62 at the corners."},
        TBellRow{"Size60Frame1", 60, 1, QLocale::c(),
                 "A round bell, highest in the middle: 0.40 at X 29 of Series 30, falling to 0.00 "
                 "all round the edges."},
        TBellRow{"Size100Frame30", 100, 30, QLocale::c(),
                 "A round bell, highest in the middle: 11.97 at X 49 of Series 50, falling to "
                 "0.00 all round the edges."}),
    [](const testing::TestParamInfo<TBellRow>& Info) { return std::string(Info.param.Name); });

// Every frame of a run at each size: the peak is Frame / sqrt(2 pi) at the middle, the lowest
// value lies where X and the row are both 10 from it (sizes 20 and 21), or reads 0.00 all
// along the edges, which lie 29 and 49 from the middle and further.
TEST(BellSummary, EveryFrameOfARun)
{
    for (const int Size : {20, 21, 60, 100})
        for (int Frame = 1; Frame <= FrameCount; ++Frame) {
            SCOPED_TRACE(testing::Message() << "size " << Size << " frame " << Frame);
            const int Middle = (Size - 1) / 2;
            const double Peak = Frame / std::sqrt(2 * std::numbers::pi);
            const QString Low = Size < 60 ? QStringLiteral("%1 at %2")
                                                .arg(QString::number(Peak * std::exp(-2.0), 'f', 2),
                                                     Size == 20 ? "a corner" : "the corners")
                                          : QStringLiteral("0.00 all round the edges");
            TGrid Grid;
            BuildFrameGrid(Grid, Size, Frame);
            const TRowsSnapshot Data(Grid);
            EXPECT_EQ(ChartSummary(Data.Snapshot),
                      QStringLiteral("A round bell, highest in the middle: %1 at X %2 of Series "
                                     "%3, falling to %4.")
                          .arg(QString::number(Peak, 'f', 2), QString::number(Middle),
                               QString::number(Middle + 1), Low));
        }
}

struct TSummaryRow {
    const char* Name;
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
    const TRowsSnapshot Data(Row.Rows, {QStringLiteral("Line")});
    EXPECT_EQ(ChartSummary(Data.Snapshot), QString::fromUtf8(Row.Expected));
}

// The size-21 bell of frame 30 with its peak gone: the four around it are the highest.
std::vector<std::vector<double>> BellWithoutPeak()
{
    TGrid Grid;
    BuildFrameGrid(Grid, 21, 30);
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
                    "ends."},
        TSummaryRow{"OneSeriesRising",
                    {{0, 1, 2, 3}},
                    "A slope, highest at one end: 3.00 at X 3 of Line, falling to 0.00 at one "
                    "end."},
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
                    "one end."},
        TSummaryRow{"ASlopeToACorner",
                    {{0, 1, 2}, {1, 2, 3}, {2, 3, 4}},
                    "A slope, highest at a corner: 4.00 at X 2 of Series 3, falling to 0.00 at a "
                    "corner."},
        TSummaryRow{"ASlopeToAnEdge",
                    {{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}},
                    "A slope, highest along one edge: 3.00 at X 3 of Line, falling to 0.00 along "
                    "one edge."},
        TSummaryRow{"ARidgeFrontToBack",
                    {{0, 3, 0}, {0, 3, 0}, {0, 3, 0}},
                    "A ridge, highest along X 1: 3.00 at X 1 of Line, falling to 0.00 along two "
                    "edges."},
        TSummaryRow{"AHillNotRound",
                    {{0, 0, 0, 0}, {0, 2, 1, 0}, {0, 0.5, 0.5, 0}, {0, 0, 0, 0}},
                    "A hill, highest in the middle: 2.00 at X 1 of Series 2, falling to 0.00 all "
                    "round the edges."},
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
                    "1.62 at the corners; 1 point has no value."}),
    [](const testing::TestParamInfo<TSummaryRow>& Info) { return std::string(Info.param.Name); });

} // namespace
