// SPDX-License-Identifier: GPL-3.0-or-later
// The box's depth: from the stored strip to a square floor on which the bell is round seen from
// above, its scale of the series' numbers, the legend that then says less, and the keys and the
// menu that change it, told as the view is.
#include "chart_pick.h"
#include "chart_scene.h"
#include "chart_view_control.h"
#include "menu_keys.h"
#include "shown_chart.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace chart_test;

namespace {

// Straight above, as --view 0,270,100 has it.
void FromStraightAbove(TChart& Chart)
{
    // Looking straight down leaves the X axis across the screen and the box's depth along its
    // height, which lets the tests compare width with depth in pixels.
    TurnTo(Chart, {false, 0, 270, 100, {}});
}

// The bounds start inside out, so the first point added sets all four. Until then the width and
// height are minus infinity, not 0. After (10, 5) and (30, 20) they are 20 and 15.
struct TExtent {
    double Left = INFINITY;
    double Right = -INFINITY;
    double Top = INFINITY;
    double Bottom = -INFINITY;

    // Each side is updated on its own, without an else, because one point can be the new bound on
    // both sides, as the first one is.
    void Add(const QPointF& P)
    {
        Left = std::min(Left, P.x());
        Right = std::max(Right, P.x());
        Top = std::min(Top, P.y());
        Bottom = std::max(Bottom, P.y());
    }
    [[nodiscard]] double Width() const { return Right - Left; }
    [[nodiscard]] double Height() const { return Bottom - Top; }
};

// Where the lines of the bell are drawn, on screen: all their points, and those at least half
// as high as the peak, the bell's round top.
struct TFootprint {
    TExtent Whole;
    TExtent Top;
};

// Takes two passes, since the peak of all series must be known before a point can be counted as
// part of the top. The scene and the snapshot come from the same unchanged chart, so positions and
// values belong together.
TFootprint Footprint(const TChart& Chart)
{
    const TScene S = BuildScene(Chart, QRectF(Chart.rect()));
    const TChartSnapshot Snapshot = Chart.Snapshot();
    const int Count = int(Snapshot.Series.size());
    // Starting from 0 suits a bell that rises from the floor. A NaN would not disturb the peak,
    // because std::max keeps its first argument when the comparison fails.
    double Peak = 0;
    for (const TSeriesSnapshot& Series : Snapshot.Series)
        for (const double V : Series.Values)
            Peak = std::max(Peak, V);
    TFootprint F;
    for (int Position = 0; Position < Count; ++Position) {
        const TSeriesSnapshot& Series = Snapshot.Series[std::size_t(Position)];
        for (int I = 0; I < Series.Count(); ++I) {
            const double V = Series.Values[std::size_t(I)];
            // Projected through the scene's own layout, so what is measured follows the view and
            // depth the chart has at this moment.
            const QPointF At = DrawnPoint(S.Static.Layout, Count, Position, I, V);
            F.Whole.Add(At);
            // With a peak of 8, points from 4 upwards count as the top. They are also part of the
            // whole, which takes in every point.
            if (V >= Peak / 2)
                F.Top.Add(At);
        }
    }
    return F;
}

TEST(Depth, FromStraightAboveAtTheDeepestTheBellIsAsWideAsDeep)
{
    // An even, an odd and a larger number of lines, so the round shape does not hang on one
    // spacing or on a line in the exact middle.
    for (const int Size : {20, 21, 60}) {
        SCOPED_TRACE(Size);
        const auto Chart = MakeChart();
        FillBell(*Chart, Size, 30);
        FromStraightAbove(*Chart);
        Chart->SetChart3DPercent(TView3DSettings::MaxDepth);
        const TFootprint Deepest = Footprint(*Chart);
        // The grid of lines and the bell's top, each as wide on screen as deep: the floor is
        // square and drawn so. Seen in perspective, the nearer top is drawn a little larger,
        // alike both ways; half a pixel is rounding.
        EXPECT_NEAR(Deepest.Whole.Width(), Deepest.Whole.Height(), 0.5);
        EXPECT_NEAR(Deepest.Top.Width(), Deepest.Top.Height(), 0.5);
        // Keeps the comparison above from passing on next to nothing: a top of one single point
        // would be 0 wide and 0 deep, and so equal.
        EXPECT_GT(Deepest.Top.Width(), Deepest.Whole.Width() / 4);

        // The stored strip, for the fault this mends: stretched to the plot area's shape.
        Chart->SetChart3DPercent(TView3DSettings::FlatDepth);
        const TFootprint Stored = Footprint(*Chart);
        // Built again after the depth was changed, so the plot area belongs to the same state as
        // the footprint it is compared with.
        const QRectF Plot = BuildScene(*Chart, QRectF(Chart->rect())).Static.Layout.Plot;
        EXPECT_NEAR(Stored.Top.Width() / Stored.Top.Height(), Plot.width() / Plot.height(), 0.1);
        // The ratio alone would also hold for a square plot area, where stretching can't be seen;
        // this makes sure the top really is drawn clearly wider than deep.
        EXPECT_GT(Stored.Top.Width(), 1.3 * Stored.Top.Height());
    }
}

TEST(Depth, DeeperIsDeeperUpToASquareFloor)
{
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    // Starting from 0 also demands that the first stop has some depth. The stops must be listed
    // from shallow to deep for the comparison in the loop to hold.
    double Last = 0;
    for (const int Percent : TViewLimits::DepthStops) {
        SCOPED_TRACE(Percent);
        Chart->SetChart3DPercent(Percent);
        const TChartLayout L = BuildScene(*Chart, QRectF(Chart->rect())).Static.Layout;
        // A share of the width rather than a length, so the result does not depend on the size of
        // the chart.
        const double Share = L.Box.Depth / L.Box.Width;
        EXPECT_GT(Share, Last);
        Last = Share;
        EXPECT_EQ(L.DepthScaled, Percent > TView3DSettings::FlatDepth);
        // Only the depths beyond the stored one are a plain percentage of the width, 50 giving
        // 0.5; for the stored strip nothing is promised but that it is shallower than the next
        // stop.
        if (L.DepthScaled) {
            EXPECT_NEAR(Share, Percent / 100.0, 1e-12);
        }
    }
    // Last now holds the deepest stop, whose floor is as deep as it is wide.
    EXPECT_NEAR(Last, 1.0, 1e-12);
}

TEST(Depth, ADeepBoxWithoutSeriesHasNoScale)
{
    const auto Chart = MakeChart();
    Chart->SetChart3DPercent(100);
    const TScene S = BuildScene(*Chart, QRectF(Chart->rect()));
    // The flag follows from the chosen depth alone; whether there are ticks depends on the series,
    // so code that reads the scale has to cope with a count of 0.
    EXPECT_TRUE(S.Static.Layout.DepthScaled);
    EXPECT_EQ(S.Static.Layout.DepthTicks.Count, 0);
    EXPECT_TRUE(S.Static.Layout.Legend.isEmpty());
    EXPECT_EQ(S.Series.BandCount, 0);
}

TEST(Depth, TheSeriesLieOnTheScaleFirstInFrontLastAtTheBack)
{
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    Chart->SetChart3DPercent(50);
    const TScene S = BuildScene(*Chart, QRectF(Chart->rect()));
    const TChartLayout& L = S.Static.Layout;
    EXPECT_DOUBLE_EQ(SeriesSlot(L, 20, 0).Near, 0);
    // Position 19 is the twentieth and last line, and it lies on the back edge itself, not one
    // slot short of it.
    EXPECT_NEAR(SeriesSlot(L, 20, 19).Near, L.Box.Depth, 1e-9);
    // Stops one before the last line, because each step looks at the line behind. Positions count
    // from 0 and the scale from 1, so position 4 lies at BoxZ of 5.
    for (int Position = 0; Position + 1 < 20; ++Position) {
        const TDepthSlot Slot = SeriesSlot(L, 20, Position);
        EXPECT_NEAR(Slot.Near, BoxZ(L, Position + 1), 1e-9);
        // Each face reaches back to the next line.
        EXPECT_NEAR(Slot.Far, SeriesSlot(L, 20, Position + 1).Near, 1e-9);
    }
    // The scale's ticks are series numbers, and its labels are among the chart's.
    ASSERT_GT(L.DepthTicks.Count, 1);
    // The scale must not run past the series there are: ticks stay within 1 to 20. The count was
    // asserted first, so the index of the last tick is valid.
    EXPECT_GE(L.DepthTicks.Value(0), 1);
    EXPECT_LE(L.DepthTicks.Value(L.DepthTicks.Count - 1), 20);
    // Ticks stand for whole series, so a step such as 2.5 would point between two lines.
    EXPECT_EQ(L.DepthTicks.Step, std::round(L.DepthTicks.Step));
    QStringList Labels;
    for (const TSceneText& Label : S.Static.Labels)
        Labels << Label.Text;
    EXPECT_TRUE(Labels.contains(QStringLiteral("20"))) << Labels.join(u' ').toStdString();
    // At the stored depth there is no such scale.
    Chart->SetChart3DPercent(TView3DSettings::FlatDepth);
    EXPECT_EQ(BuildScene(*Chart, QRectF(Chart->rect())).Static.Layout.DepthTicks.Count, 0);
}

// Colours and Titles run in parallel and must be equally long, as the test reads both with one
// index. Legend holds one entry for each line expected, not for each series.
struct TLegendRow {
    const char* Name;
    int Depth;
    std::vector<TColor> Colours;     // one series each
    std::vector<const char*> Titles; // "" for none
    QStringList Legend;
};

// Beyond the stored depth, neighbouring series of one colour without titles share a line. Only
// neighbours join: red, red, blue, red, red gives three lines, since "Series 4 to 5" can't be
// merged with "Series 1 to 2" across the blue one. A title stands on its own and splits the run
// around it, and a run of one is named without a range.
const TLegendRow LegendRows[] = {
    {"StoredLineByLine", 15, {Red, Red, Red}, {"", "", ""}, {"Series 1", "Series 2", "Series 3"}},
    {"DeepOneColourOneLine",
     50,
     std::vector<TColor>(20, Red),
     std::vector<const char*>(20, ""),
     {"Series 1 to 20"}},
    {"DeepRunsOfColours",
     100,
     {Red, Red, Blue, Red, Red},
     {"", "", "", "", ""},
     {"Series 1 to 2", "Series 3", "Series 4 to 5"}},
    {"DeepTitlesKept", 100, {Red, Red, Red}, {"", "North", ""}, {"Series 1", "North", "Series 3"}},
};

class TDepthLegend : public ::testing::TestWithParam<TLegendRow> {};

TEST_P(TDepthLegend, SaysLessWhenTheDepthHasItsScale)
{
    const TLegendRow& Row = GetParam();
    const auto Chart = MakeChart();
    TChartModel& Model = Chart->Model();
    for (std::size_t I = 0; I < Row.Colours.size(); ++I) {
        TLineSeries* Series = Model.CreateLineSeries();
        Series->SetSeriesColor(Row.Colours[I]);
        Series->SetTitle(QString::fromUtf8(Row.Titles[I]));
        Series->SetParentChart(&Model);
        for (int X = 0; X < 5; ++X)
            Series->AddY(X, QString(), clNone);
    }
    // Set once all series are in place; the scene built next reads depth, colours and titles
    // together.
    Chart->SetChart3DPercent(Row.Depth);
    const TScene S = BuildScene(*Chart, QRectF(Chart->rect()));
    QStringList Legend;
    for (const TSceneText& Text : S.Static.LegendTexts)
        Legend << Text.Text;
    EXPECT_EQ(Legend, Row.Legend);
    // There is one colour swatch to a line of text, so twenty red series on one line have a single
    // swatch.
    ASSERT_EQ(S.Static.Swatches.size(), std::size_t(Row.Legend.size()));
}

INSTANTIATE_TEST_SUITE_P(Rows, TDepthLegend, ::testing::ValuesIn(LegendRows),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Depth, TheLegendOfTheBellIsOneLineInsteadOfAColumn)
{
    const auto Chart = MakeChart();
    FillBell(*Chart, 40, 30);
    // Held by value, so it still describes the stored depth after the chart has been made deeper
    // and can be compared with the new layout.
    const TChartLayout Stored = BuildScene(*Chart, QRectF(Chart->rect())).Static.Layout;
    EXPECT_GT(Stored.LegendHidden, 0); // "+ 27 more"
    Chart->SetChart3DPercent(50);
    const TChartLayout Deep = BuildScene(*Chart, QRectF(Chart->rect())).Static.Layout;
    EXPECT_EQ(Deep.LegendRows, 1);
    EXPECT_EQ(Deep.LegendHidden, 0);
    // The box shrinks with its rows: if the stored legend were 200 pixels high, this one would
    // have to stay under 40.
    EXPECT_LT(Deep.Legend.height(), Stored.Legend.height() / 5);
}

TEST(Depth, EachLineIsDrawnOnItsNumberOfTheScaleAndReadOutByIt)
{
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    Chart->SetChart3DPercent(100);
    const TScene S = BuildScene(*Chart, QRectF(Chart->rect()));
    const TChartLayout& L = S.Static.Layout;
    const TChartSnapshot Snapshot = Chart->Snapshot();
    // The front line, one near the middle and the back line, so an error that grows with depth
    // would show as well as a constant shift.
    for (const int Position : {0, 9, 19}) {
        SCOPED_TRACE(Position);
        const double Value = Snapshot.Series[std::size_t(Position)].Values[9];
        const QPointF At = DrawnPoint(L, 20, Position, 9, Value);
        // The expected place is computed without the series slots, straight from the scale:
        // position 9 must lie at number 10. An offset of one between the two ways of counting
        // would fail here.
        const QPointF OnScale = L.Projection.Map(BoxX(L, 9), BoxY(L, Value), BoxZ(L, Position + 1));
        EXPECT_NEAR(At.x(), OnScale.x(), 1e-9);
        EXPECT_NEAR(At.y(), OnScale.y(), 1e-9);
    }
    // The front line, at its highest point, reads as the first on the scale.
    const QPointF Front = DrawnPoint(L, 20, 0, 9, Snapshot.Series[0].Values[9]);
    const TPickedPoint Picked = PickPoint(S.Series, L, Snapshot.Series, Front);
    ASSERT_TRUE(Picked.Found());
    // The C locale keeps the text alike on every machine. Only the beginning is compared, so the
    // test does not fix how the value itself is written.
    EXPECT_TRUE(ReadoutText(Snapshot.Series, Picked, QLocale::c()).startsWith(u"Series 1, X 9: "));
}

// ---- Keys and menu ---------------------------------------------------------------------------

QStringList Texts(const QSignalSpy& Told)
{
    QStringList Texts;
    // The spy keeps one list of arguments per emitted signal; the announced text is the first
    // argument.
    for (const QList<QVariant>& Signal : Told)
        Texts << Signal.at(0).toString();
    return Texts;
}

TEST(DepthKeys, DAndShiftDStepThroughTheDepthsToldOnceTheyRest)
{
    const auto Chart = ShownChart();
    Chart->setFocus(Qt::OtherFocusReason);
    // Connected after the chart got the focus, so nothing announced before this point is counted.
    QSignalSpy Told(Chart.get(), &TChart::Announcement);
    // The steps build on one another and can't be reordered: each starts from the view and depth
    // the one before left. Shift+D goes from 100 to 75, and three more presses then reach 15.
    const struct {
        const char* Name;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> Keys;
        int Depth;
        QStringList Told;
    } Steps[] = {
        {"D",
         {{Qt::Key_D, {}}},
         25,
         {"Rotation 345 degrees, elevation 345, zoom 100 percent, depth 25 percent."}},
        {"D three times: told once",
         {{Qt::Key_D, {}}, {Qt::Key_D, {}}, {Qt::Key_D, {}}},
         100,
         {"Rotation 345 degrees, elevation 345, zoom 100 percent, depth 100 percent."}},
        {"D at the deepest stays, and says so",
         {{Qt::Key_D, {}}},
         100,
         {"Rotation 345 degrees, elevation 345, zoom 100 percent, depth 100 percent."}},
        {"a turn tells the depth too",
         {{Qt::Key_Right, {}}},
         100,
         {"Rotation 350 degrees, elevation 345, zoom 100 percent, depth 100 percent."}},
        {"Shift+D",
         {{Qt::Key_D, Qt::ShiftModifier}},
         75,
         {"Rotation 350 degrees, elevation 345, zoom 100 percent, depth 75 percent."}},
        {"back to the stored strip: told",
         std::vector(3, std::pair{Qt::Key_D, Qt::KeyboardModifiers(Qt::ShiftModifier)}),
         15,
         {"Rotation 350 degrees, elevation 345, zoom 100 percent, depth 15 percent."}},
        {"at the stored depth a turn is told as ever",
         {{Qt::Key_Left, {}}},
         15,
         {"Rotation 345 degrees, elevation 345, zoom 100 percent."}},
        // Deeper and back within one gesture: the depth told last is the depth.
        {"Home restores the depth too",
         {{Qt::Key_D, {}}, {Qt::Key_Home, {}}},
         15,
         {"Rotation 345 degrees, elevation 345, zoom 100 percent."}},
    };
    for (const auto& Step : Steps) {
        SCOPED_TRACE(Step.Name);
        Told.clear();
        for (const auto& [Key, Modifiers] : Step.Keys)
            QTest::keyClick(Chart.get(), Key, Modifiers);
        // The depth must have changed already, before any waiting; only the announcement is held
        // back.
        EXPECT_EQ(Chart->Chart3DPercent(), Step.Depth);
        // Waits out the settling time with 100 ms to spare. This also ends the gesture, so the
        // next step's keys are not folded into this announcement.
        QTest::qWait(TViewLimits::SettleMs + 100);
        // The whole list is compared, so a second announcement for three quick presses fails just
        // as a missing one does.
        EXPECT_EQ(Texts(Told), Step.Told);
    }
}

TEST(DepthKeys, TheDepthKeysWorkOnlyWhileTheChartHasTheFocus)
{
    QWidget Window;
    // The field and the chart are children of the window on the stack, which deletes them, so
    // neither may be deleted here.
    auto* Field = new QLineEdit(&Window);
    auto* Chart = new TChart(&Window);
    Chart->setGeometry(0, 30, 400, 250);
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    Field->setFocus();
    QTest::keyClick(Field, Qt::Key_D);
    // The typed letter proves that the key arrived, so the unchanged depth below can't come from a
    // key press that was lost.
    EXPECT_EQ(Field->text(), QStringLiteral("d"));
    EXPECT_EQ(Chart->Chart3DPercent(), TView3DSettings::FlatDepth);
}

TEST(DepthMenu, TheDepthsAreChosenByKeyboardInTheChartsMenuAndTold)
{
    const auto Chart = ShownChart();
    Chart->setFocus(Qt::OtherFocusReason);
    QSignalSpy Told(Chart.get(), &TChart::Announcement);
    QMenu* Depth = OpenSubmenu(*Chart, QStringLiteral("Depth"));
    ASSERT_NE(Depth, nullptr);
    // The stored depth is the one checked.
    const std::vector<QAction*>& Choices = Chart->Menu().DepthChoices();
    // There is one item for each stop, in the same order from shallow to deep. Asserted, because
    // front() and back() need a list that is not empty.
    ASSERT_EQ(Choices.size(), TViewLimits::DepthStops.size());
    EXPECT_TRUE(Choices.front()->isChecked());
    EXPECT_EQ(Choices.front()->text(), QStringLiteral("15 percent, as stored"));
    EXPECT_EQ(Choices.back()->text(), QStringLiteral("100 percent, a square floor"));
    // The text given is just the beginning of the item's full text, "100 percent, a square floor".
    ASSERT_TRUE(Choose(*Chart, *Depth, QStringLiteral("100 percent")));
    EXPECT_EQ(Chart->Chart3DPercent(), 100);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // No settling wait stands before this check, unlike after the single step further down: a
    // depth picked from the list is a finished choice, not part of a run of steps.
    EXPECT_EQ(Texts(Told), QStringList{"Rotation 345 degrees, elevation 345, zoom 100 percent, "
                                       "depth 100 percent."});
    // Shallower, one step, from the same menu: told once it rests.
    Told.clear();
    Depth = OpenSubmenu(*Chart, QStringLiteral("Depth"));
    ASSERT_NE(Depth, nullptr);
    // The mark has moved from the first item to the last, so the menu follows the chart's present
    // depth.
    EXPECT_TRUE(Choices.back()->isChecked());
    ASSERT_TRUE(Choose(*Chart, *Depth, QStringLiteral("Shallower")));
    // One step goes to the neighbouring stop, from 100 to 75, just as Shift+D does.
    EXPECT_EQ(Chart->Chart3DPercent(), 75);
    QTest::qWait(TViewLimits::SettleMs + 100);
    EXPECT_EQ(Texts(Told), QStringList{"Rotation 345 degrees, elevation 345, zoom 100 percent, "
                                       "depth 75 percent."});
    // Its items name their keys.
    EXPECT_EQ(Chart->Menu().DeeperAction()->shortcut(), QKeySequence(Qt::Key_D));
    EXPECT_EQ(Chart->Menu().ShallowerAction()->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_D));
}

} // namespace
