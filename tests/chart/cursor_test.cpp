// SPDX-License-Identifier: GPL-3.0-or-later
// The data cursor: the moves a key makes over rows of different lengths, an empty series and
// a point without a value, what each move says, and where exploring starts.
#include "chart_cursor.h"
#include "chart_pick.h"
#include "chart_test_support.h"
#include "value_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

using namespace chart_test;

namespace {

// Checks the data cursor's pure functions on small tables of values, without a shown window, and
// then compares its directions with the drawn scene. Each table row becomes a named test. Rows of
// numbers are wrapped in a TRowsSnapshot, whose series go to MoveCursor, ExistingPosition,
// HighestPoint or CursorStart, and the resulting position goes on to CursorText for its wording.
// Positions are zero-based pairs of series and point, while the spoken series numbers start at 1.
// No state passes from one test to the next.
constexpr double NaN = NAN;
using TPos = TCursorPosition;

// Thirteen series: uneven, one empty, one with its own title and the highest value twice,
// one point without a value.
TRowsSnapshot Fixture()
{
    // The lengths 3, 2, 0, 4 and 1 give moves between series something to clamp and to skip: from
    // point 3 of series index 3, Up can only land on point 0 of index 4.
    std::vector<std::vector<double>> Rows = {{1, 2, 3}, {4, NaN}, {}, {0.5, 9, 9, 2}, {5}};
    // Eight more series of two points make twelve with points, enough for a page of ten to end
    // inside the list from either end.
    Rows.resize(13, {7, 6});
    // Only index 3 has a title. The others are spoken by number, so index 4 is "Series 5": the
    // empty series keeps its number although the cursor never rests on it.
    return TRowsSnapshot(Rows, {{}, {}, {}, QStringLiteral("Peak")});
}

// From may name a point that does not exist, such as {20, 7}; To always exists, and Text describes
// To even when the cursor has not moved.
struct TMoveRow {
    const char* Name;
    TPos From;
    TCursorMove Move;
    TPos To;
    const char* Text;
    // This can't be worked out from From and To: Highest when already there stays put without an
    // edge, while Right from {20, 7} changes the position and still ends at one.
    bool AtEdge;
    const char* Edge; // what the move says at an edge instead of Text
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TMoveRow; a failure then shows the row's name rather than the raw bytes of the struct.
void PrintTo(const TMoveRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

class CursorMoveTest : public testing::TestWithParam<TMoveRow> {};

TEST_P(CursorMoveTest, GoesAndSays)
{
    const TMoveRow& Row = GetParam();
    // Kept in a local because both the move and the text read the same snapshot, and the step's
    // position only has meaning against those series.
    const TRowsSnapshot Data = Fixture();
    const std::optional<TCursorStep> Step = MoveCursor(Data.Snapshot.Series, Row.From, Row.Move);
    // An empty result means there was no point to move from. The test must stop here, since the
    // lines below dereference the step.
    ASSERT_TRUE(Step);
    EXPECT_EQ(Step->Position, Row.To);
    EXPECT_EQ(Step->AtEdge, Row.AtEdge);
    EXPECT_EQ(CursorText(Data.Snapshot, Step->Position), QString::fromUtf8(Row.Text));
    EXPECT_EQ(Step->AtEdge ? EdgeText(Row.Move) : QString(), QString::fromUtf8(Row.Edge));
}

using enum TCursorMove;

// PageUp counts only series with points: from index 0 the ten are 1 and 3 to 11, so it lands on
// 11, where point 2 is clamped to 1. With fewer than ten left it goes to the last, and is at an
// edge only if it can't move at all. A position that is gone is first brought inside, {20, 7} to
// {12, 1}, and then moved. The row names become test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, CursorMoveTest,
    testing::Values(
        TMoveRow{"RightIsTheNextPoint", {0, 0}, Right, {0, 1}, "2.00, Series 1, X 1", false, ""},
        TMoveRow{"RightStopsAtTheLastPoint",
                 {0, 2},
                 Right,
                 {0, 2},
                 "3.00, Series 1, X 2",
                 true,
                 "End of line."},
        TMoveRow{"LeftStopsAtTheFirstPoint",
                 {0, 0},
                 Left,
                 {0, 0},
                 "1.00, Series 1, X 0",
                 true,
                 "Start of line."},
        TMoveRow{
            "LeftIsThePreviousPoint", {3, 3}, Left, {3, 2}, "9.00, highest, Peak, X 2", false, ""},
        TMoveRow{"APointWithoutValue", {1, 0}, Right, {1, 1}, "no value, Series 2, X 1", false, ""},
        TMoveRow{"UpIsTheNextSeriesAtTheSameX",
                 {0, 1},
                 Up,
                 {1, 1},
                 "no value, Series 2, X 1",
                 false,
                 ""},
        TMoveRow{
            "UpStepsOverTheEmptySeries", {1, 1}, Up, {3, 1}, "9.00, highest, Peak, X 1", false, ""},
        TMoveRow{"UpClampsToAShorterSeries", {3, 3}, Up, {4, 0}, "5.00, Series 5, X 0", false, ""},
        TMoveRow{"DownStepsOverTheEmptySeriesAndClamps",
                 {3, 3},
                 Down,
                 {1, 1},
                 "no value, Series 2, X 1",
                 false,
                 ""},
        TMoveRow{"DownStopsAtTheFront",
                 {0, 1},
                 Down,
                 {0, 1},
                 "2.00, Series 1, X 1",
                 true,
                 "First series."},
        TMoveRow{
            "UpStopsAtTheBack", {12, 0}, Up, {12, 0}, "7.00, Series 13, X 0", true, "Last series."},
        TMoveRow{"HomeIsTheLowest", {3, 2}, Home, {3, 0}, "0.50, lowest, Peak, X 0", false, ""},
        TMoveRow{"HomeAtTheFirstPoint",
                 {3, 0},
                 Home,
                 {3, 0},
                 "0.50, lowest, Peak, X 0",
                 true,
                 "Start of line."},
        TMoveRow{"End", {3, 0}, End, {3, 3}, "2.00, Peak, X 3", false, ""},
        TMoveRow{"EndAtTheLastPoint", {3, 3}, End, {3, 3}, "2.00, Peak, X 3", true, "End of line."},
        TMoveRow{"PageUpIsTenSeriesWithPoints",
                 {0, 2},
                 PageUp,
                 {11, 1},
                 "6.00, Series 12, X 1",
                 false,
                 ""},
        TMoveRow{"PageUpGoesAsFarAsThereAre",
                 {11, 0},
                 PageUp,
                 {12, 0},
                 "7.00, Series 13, X 0",
                 false,
                 ""},
        TMoveRow{"PageUpAtTheBack",
                 {12, 1},
                 PageUp,
                 {12, 1},
                 "6.00, Series 13, X 1",
                 true,
                 "Last series."},
        TMoveRow{"PageDownIsTenSeriesWithPoints",
                 {12, 0},
                 PageDown,
                 {1, 0},
                 "4.00, Series 2, X 0",
                 false,
                 ""},
        TMoveRow{"PageDownAtTheFront",
                 {0, 0},
                 PageDown,
                 {0, 0},
                 "1.00, Series 1, X 0",
                 true,
                 "First series."},
        TMoveRow{"HighestIsTheFirstOfEqualOnes",
                 {0, 0},
                 Highest,
                 {3, 1},
                 "9.00, highest, Peak, X 1",
                 false,
                 ""},
        TMoveRow{
            "HighestWhenThere", {3, 1}, Highest, {3, 1}, "9.00, highest, Peak, X 1", false, ""},
        TMoveRow{"AGonePointIsBroughtInsideFirst",
                 {20, 7},
                 Left,
                 {12, 0},
                 "7.00, Series 13, X 0",
                 false,
                 ""},
        TMoveRow{"AGonePointAtTheEdge",
                 {20, 7},
                 Right,
                 {12, 1},
                 "6.00, Series 13, X 1",
                 true,
                 "End of line."}),
    [](const testing::TestParamInfo<TMoveRow>& Info) { return std::string(Info.param.Name); });

// The value comes first and says whether it is the highest or the lowest, unless every value
// is the same; the edges a move can reach each say which.
TEST(CursorText, HighestAndLowestOnlyWhereTheValuesDiffer)
{
    // Highest and lowest are judged over all series together: with {1, 3} and {2, 2} the range is
    // 1 to 3, so a 2 is neither, though its own series is level. When the lowest equals the
    // highest, as with 4 everywhere, neither word is said.
    const struct {
        const char* Name;
        std::vector<std::vector<double>> Rows;
        TPos At;
        const char* Text;
    } Cases[] = {
        {"the highest", {{1, 3}, {2, 2}}, {0, 1}, "3.00, highest, Series 1, X 1"},
        {"the lowest", {{1, 3}, {2, 2}}, {0, 0}, "1.00, lowest, Series 1, X 0"},
        {"between", {{1, 3}, {2, 2}}, {1, 0}, "2.00, Series 2, X 0"},
        {"level: neither", {{4, 4}, {4}}, {1, 0}, "4.00, Series 2, X 0"},
        {"a single point: neither", {{4}}, {0, 0}, "4.00, Series 1, X 0"},
        {"no value beside values", {{NaN, 1}}, {0, 0}, "no value, Series 1, X 0"},
        {"the rest passes over no value", {{NaN, 1, 2}}, {0, 1}, "1.00, lowest, Series 1, X 1"},
    };
    for (const auto& Case : Cases) {
        // The cases share one test, so the trace is what tells which of them failed.
        SCOPED_TRACE(Case.Name);
        const TRowsSnapshot Data(Case.Rows);
        EXPECT_EQ(CursorText(Data.Snapshot, Case.At), QString::fromUtf8(Case.Text));
    }
    // The pan follows the end of the line that was reached, -1 for its start and 1 for its end; a
    // move between series has no side and gives 0.
    EXPECT_EQ(EdgePan(Left), -1);
    EXPECT_EQ(EdgePan(End), 1);
    EXPECT_EQ(EdgePan(PageUp), 0);
    // Highest goes to a point rather than towards an end, so it has no edge to name.
    EXPECT_EQ(EdgeText(Highest), QString());
}

struct TExistingRow {
    const char* Name;
    TPos At;
    TPos Expected;
};

void PrintTo(const TExistingRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

class ExistingPositionTest : public testing::TestWithParam<TExistingRow> {};

TEST_P(ExistingPositionTest, IsTheNearestPointThatExists)
{
    const TExistingRow& Row = GetParam();
    // The temporary fixture lives until the end of this full expression, so its series stay valid
    // throughout the call.
    EXPECT_EQ(ExistingPosition(Fixture().Snapshot.Series, Row.At), Row.Expected);
}

// An index past either end is clamped, the series first and then the point within it. The empty
// series 2 lies equally near 1 and 3, and the front one wins; that has two points, so point 3
// becomes 1.
INSTANTIATE_TEST_SUITE_P(
    Rows, ExistingPositionTest,
    testing::Values(TExistingRow{"ThereStays", {3, 2}, {3, 2}},
                    TExistingRow{"PastTheSeriesEnd", {3, 99}, {3, 3}},
                    TExistingRow{"AnEmptySeriesGoesToTheNearerFront", {2, 3}, {1, 1}},
                    TExistingRow{"PastTheLastSeries", {99, 99}, {12, 1}},
                    TExistingRow{"BeforeTheFirst", {-1, -1}, {0, 0}}),
    [](const testing::TestParamInfo<TExistingRow>& Info) { return std::string(Info.param.Name); });

struct TStartRow {
    const char* Name;
    std::vector<std::vector<double>> Rows;
    // Empty when no value is finite, even if there are points.
    std::optional<TPos> Highest;
    // Empty only when there is no point at all; without a finite value exploring still starts, at
    // the first point that exists.
    std::optional<TPos> Start;
};

void PrintTo(const TStartRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

class CursorStartTest : public testing::TestWithParam<TStartRow> {};

TEST_P(CursorStartTest, IsTheHighestPoint)
{
    const TStartRow& Row = GetParam();
    const TRowsSnapshot Data(Row.Rows);
    EXPECT_EQ(HighestPoint(Data.Snapshot.Series), Row.Highest);
    EXPECT_EQ(CursorStart(Data.Snapshot.Series), Row.Start);
    // Without a point no move has anywhere to start.
    EXPECT_EQ(MoveCursor(Data.Snapshot.Series, {0, 0}, TCursorMove::Right).has_value(),
              Row.Start.has_value());
}

// Equal values are settled by series before point: 5 stands at {0, 1} and {1, 0}, and the first
// wins. Infinities are passed over, so the highest of -3 and -1 is -1; a search that began from 0
// would miss it.
INSTANTIATE_TEST_SUITE_P(
    Rows, CursorStartTest,
    testing::Values(
        TStartRow{"NoSeries", {}, std::nullopt, std::nullopt},
        TStartRow{"OnlyEmptySeries", {{}, {}}, std::nullopt, std::nullopt},
        TStartRow{"NoValueIsFinite", {{}, {NaN, INFINITY}}, std::nullopt, TPos{1, 0}},
        TStartRow{"EqualValuesFirstInListOrder", {{1, 5}, {5, 2}}, TPos{0, 1}, TPos{0, 1}},
        TStartRow{
            "InfinitiesAreNotDrawn", {{-3, INFINITY}, {-1, -INFINITY}}, TPos{1, 0}, TPos{1, 0}},
        TStartRow{"TheUnevenFixture",
                  {{1, 2, 3}, {4, NaN}, {}, {0.5, 9, 9, 2}, {5}},
                  TPos{3, 1},
                  TPos{3, 1}}),
    [](const testing::TestParamInfo<TStartRow>& Info) { return std::string(Info.param.Name); });

// The keys follow the picture as it first shows: Right goes to a point drawn further right,
// Up to a series drawn higher on the screen.
TEST(CursorDirections, RightAndUpGoRightAndUpOnTheScreenInTheFirstView)
{
    // The view is left as the new chart has it, because the directions are only promised for that
    // view; a turned box may show them otherwise.
    const auto Chart = MakeChart();
    constexpr int N = 20;
    FillBell(*Chart, N, 30);
    const TScene S = BuildScene(*Chart, QRectF(0, 0, 400, 250));
    const TChartLayout& Layout = S.Static.Layout;
    // These values are handed to DrawnPoint directly, not read from the bell, so the directions
    // are checked at two heights of the box. Starting at 18 at most keeps the next series, 19,
    // within the twenty.
    for (const double Value : {0.0, 10.0})
        for (const TPos At : {TPos{0, 0}, TPos{9, 9}, TPos{18, 18}}) {
            SCOPED_TRACE(testing::Message()
                         << "series " << At.Series << " point " << At.Point << " value " << Value);
            const QPointF Here = DrawnPoint(Layout, N, At.Series, At.Point, Value);
            EXPECT_GT(DrawnPoint(Layout, N, At.Series, At.Point + 1, Value).x(), Here.x());
            // Screen y grows downwards, so a smaller y is higher up.
            EXPECT_LT(DrawnPoint(Layout, N, At.Series + 1, At.Point, Value).y(), Here.y());
        }
}

} // namespace
