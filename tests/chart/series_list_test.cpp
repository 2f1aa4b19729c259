// SPDX-License-Identifier: GPL-3.0-or-later
// The series list as the animation run drives it: create, attach, append, clear. The model
// alone, but for the widget asking for its repaints.
#include "chart_data_summary.h"
#include "chart_test_support.h"
#include "paint_counter.h"

#include <QApplication>
#include <QEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <set>
#include <span>
#include <vector>

using namespace chart_test;

namespace {

// Attaching is checked with an assertion first, so the zero at the end can only be the work of
// Clear and not of series that never got onto the list.
TEST(SeriesList, ClearLeavesTheListEmpty)
{
    TChartModel Chart;
    for (int I = 0; I < 3; ++I)
        Chart.CreateLineSeries()->SetParentChart(&Chart);
    ASSERT_EQ(Chart.SeriesList().Count(), 3);
    Chart.SeriesList().Clear();
    EXPECT_EQ(Chart.SeriesList().Count(), 0);
}

// Creating and attaching are separate steps: creation settles the owner at once, while the parent
// chart stays null and the list untouched until SetParentChart is called.
TEST(SeriesList, CreateGivesAnEmptyUnattachedSeriesOwnedByTheChart)
{
    TChartModel Chart;
    TLineSeries* Series = Chart.CreateLineSeries();
    EXPECT_EQ(Series->Owner(), &Chart);
    EXPECT_EQ(Series->ParentChart(), nullptr);
    EXPECT_EQ(Series->Count(), 0);
    EXPECT_EQ(Chart.SeriesList().Count(), 0);
}

TEST(SeriesList, AttachAppendsAtTheEndWithoutDuplicates)
{
    TChartModel Chart;
    TLineSeries* First = Chart.CreateLineSeries();
    TLineSeries* Second = Chart.CreateLineSeries();
    // Attached in the reverse order of creation, so the positions below tell the order of
    // attaching apart from the order of creating.
    Second->SetParentChart(&Chart);
    First->SetParentChart(&Chart);
    // Attaching to the chart a series is already on changes nothing: it adds no second entry, and
    // it does not move Second behind First.
    Second->SetParentChart(&Chart);
    ASSERT_EQ(Chart.SeriesList().Count(), 2);
    EXPECT_EQ(Chart.SeriesList()[0], Second);
    EXPECT_EQ(Chart.SeriesList()[1], First);
    EXPECT_EQ(First->ParentChart(), &Chart);
}

TEST(SeriesList, AttachingMovesASeriesFromAnotherChart)
{
    TChartModel Left, Right;
    TLineSeries* Series = Left.CreateLineSeries();
    Series->SetParentChart(&Left);
    // A series is on one list at a time, so the new parent takes it off the old one's list.
    // Ownership does not move with it: Left still owns the series, and as locals are destroyed in
    // reverse order, Left also outlives Right, which shows it.
    Series->SetParentChart(&Right);
    EXPECT_EQ(Left.SeriesList().Count(), 0);
    ASSERT_EQ(Right.SeriesList().Count(), 1);
    EXPECT_EQ(Right.SeriesList()[0], Series);
    EXPECT_EQ(Series->Owner(), &Left);
}

TEST(SeriesList, AttachedSeriesTakeDistinctFreePaletteColours)
{
    TChartModel Chart;
    std::set<TColor> Taken;
    for (int I = 0; I < 8; ++I) {
        TLineSeries* Series = Chart.CreateLineSeries();
        // The colour is chosen on attaching, not on creation; until then the series holds clNone.
        EXPECT_EQ(Series->SeriesColor(), clNone);
        Series->SetParentChart(&Chart);
        EXPECT_NE(Series->SeriesColor(), clNone);
        // The second member of what insert returns is false when the set already holds the colour,
        // so a repeat among the eight attached series fails here, at the index where it happens.
        EXPECT_TRUE(Taken.insert(Series->SeriesColor()).second) << "colour reused at " << I;
    }
}

TEST(SeriesList, ASeriesWithAColourOfItsOwnKeepsIt)
{
    TChartModel Chart;
    TLineSeries* Series = Chart.CreateLineSeries();
    // Set before attaching, because attaching is the moment a palette colour would be given; a
    // colour other than clNone has to survive it.
    Series->SetSeriesColor(Blue);
    Series->SetParentChart(&Chart);
    EXPECT_EQ(Series->SeriesColor(), Blue);
}

TEST(SeriesList, PositionsFollowTheOrderOfAttaching)
{
    TChartModel Chart;
    std::vector<TLineSeries*> Made;
    for (int I = 0; I < 5; ++I) {
        Made.push_back(Chart.CreateLineSeries());
        Made.back()->SetParentChart(&Chart);
    }
    for (int I = 0; I < 5; ++I)
        EXPECT_EQ(Chart.SeriesList()[I], Made[std::size_t(I)]) << "position " << I;
}

TEST(SeriesList, AddYPutsThePointAtTheFormerCountWithItsLabelAndColour)
{
    struct TRow {
        const char* Name;
        double Value;
        QString Label;
        TColor Color;
    };
    const TRow Rows[] = {
        {"first point, empty label", 0.5, QString(), Red},
        {"negative value with a label", -3.25, QStringLiteral("low"), Blue},
        {"zero, colour of the series", 0.0, QString(), clNone},
        {"large value, labelled again", 1e6, QStringLiteral("peak"), Red},
    };
    TChartModel Chart;
    TLineSeries* Series = Chart.CreateLineSeries();
    Series->SetParentChart(&Chart);
    for (int I = 0; I < int(std::size(Rows)); ++I) {
        SCOPED_TRACE(Rows[I].Name);
        // AddY returns the index of the new point, which is the count before the call: 0 for the
        // first row, 3 for the last.
        EXPECT_EQ(Series->AddY(Rows[I].Value, Rows[I].Label, Rows[I].Color), I);
        EXPECT_EQ(Series->Count(), I + 1);
    }
    // Read back in a second pass, once all rows are in, so an append that disturbed earlier points
    // would show too.
    for (int I = 0; I < int(std::size(Rows)); ++I) {
        SCOPED_TRACE(Rows[I].Name);
        EXPECT_EQ(Series->XValue(I), double(I));
        EXPECT_EQ(Series->YValue(I), Rows[I].Value);
        EXPECT_EQ(Series->Label(I), Rows[I].Label);
        // The colour comes back as it was passed: the third row yields clNone, not the colour the
        // series got on attaching.
        EXPECT_EQ(Series->ValueColor(I), Rows[I].Color);
    }
}

// A row appended whole gives the series what AddY gives it value by value: the points, their
// colours as stored, the snapshot, and the range of the values the summary reads.
TEST(SeriesList, AddValuesAppendsARowAsAddYDoesValueByValue)
{
    struct TRow {
        const char* Name;
        std::vector<double> Before; // appended one by one first, in Red
        std::vector<double> Values;
        TColor Color;
    };
    // Several rows depend on where a value stands. In the row for the third and fourth of four
    // places, nine values make two groups of four and one left over: 20 is third in the first
    // group, -3 fourth in the second, and 9 is the remainder. In the last row each value is
    // finite, but the first two already add up to 2.5e308, more than a double holds, so a test for
    // finiteness by summing would be misled.
    const TRow Rows[] = {
        {"a row into an empty series", {}, {0.5, 2, -1}, Red},
        {"the colour of the points before", {1, 2}, {3, 4}, Red},
        {"another colour than the points before", {1, 2}, {3, 4}, Blue},
        {"the series' colour", {}, {7, 8}, clNone},
        {"an empty row", {1}, {}, Blue},
        {"infinities and NaN left out of the range", {5}, {INFINITY, -2, NAN, -INFINITY}, Red},
        {"no finite value", {}, {NAN, INFINITY}, Red},
        {"noughts of both signs, 0 first", {}, {0.0, -0.0, 1, -0.0, 0.0}, Red},
        {"noughts of both signs, -0 first", {}, {-0.0, 0.0, -0.0, 0.0, 0.0}, Red},
        {"-0 after a 0 appended before", {0.0}, {-0.0, -0.0, 2, 3}, Red},
        {"the lowest, nought, first as -0 at an odd place", {}, {1, -0.0, 0.0, 5}, Red},
        {"the highest, nought, first as -0 at an odd place", {}, {-1, -0.0, 0.0, -5}, Red},
        {"a long row, its lowest and highest at odd and even places",
         {},
         {5, 4, 9, 3, 8, 2.5, 7, 6, 10, 1, 11, 0.5, -1, 12},
         Red},
        {"the highest and the lowest at the third and the fourth of four places",
         {},
         {5, 4, 20, 3, 8, 7, 6, -3, 9},
         Red},
        {"an infinity and NaN among four at a time", {}, {1, 2, 3, 4, 5, INFINITY, 7, NAN, 9}, Red},
        {"nought first as -0 at the third of four places", {}, {1, 2, -0.0, 0.0, 5, 6}, Red},
        {"finite values whose sum is beyond the largest double",
         {},
         {1e308, 1.5e308, 1.7e308, 1e308, -1, 2},
         Red},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        TChartModel Chart;
        TLineSeries* ByValue = Chart.CreateLineSeries();
        TLineSeries* Whole = Chart.CreateLineSeries();
        // Both series start with the same points, added the same way, so they can differ only in
        // how the row itself is appended.
        for (TLineSeries* Series : {ByValue, Whole}) {
            Series->SetParentChart(&Chart);
            for (const double Value : Row.Before)
                Series->AddY(Value, QString(), Red);
        }
        for (const double Value : Row.Values)
            ByValue->AddY(Value, QString(), Row.Color);
        // Read after ByValue has been filled, so a change seen below comes from AddValues alone.
        // An empty row must leave the revision as it was.
        const std::uint64_t Revision = Chart.DataRevision();
        Whole->AddValues(Row.Values, Row.Color);
        EXPECT_EQ(Chart.DataRevision() != Revision, !Row.Values.empty());

        ASSERT_EQ(Whole->Count(), ByValue->Count());
        for (int I = 0; I < Whole->Count(); ++I) {
            // NaN does not compare equal even to itself, so both sides are first checked for being
            // NaN and the values compared only where they are not.
            EXPECT_EQ(std::isnan(Whole->YValue(I)), std::isnan(ByValue->YValue(I)));
            if (!std::isnan(ByValue->YValue(I))) {
                EXPECT_EQ(Whole->YValue(I), ByValue->YValue(I)) << "point " << I;
            }
            EXPECT_EQ(Whole->ValueColor(I), ByValue->ValueColor(I)) << "point " << I;
            EXPECT_EQ(Whole->Label(I), QString());
        }
        const TSeriesSnapshot A = ByValue->Snapshot(), B = Whole->Snapshot();
        EXPECT_EQ(B.PointColor, A.PointColor);
        EXPECT_TRUE(std::ranges::equal(B.PointColors, A.PointColors));
        // The range kept while appending is the one a pass over the values finds.
        TSeriesSnapshot Counted = B;
        // Clearing the flag makes the summary go through the values itself. The copy is otherwise
        // the same as B, so the two summaries differ only in where their range comes from.
        Counted.RangeKnown = false;
        const TDataSummary Kept = SummarizeData(std::span(&B, 1));
        const TDataSummary Fresh = SummarizeData(std::span(&Counted, 1));
        // Without a kept range in B, both summaries would be counted afresh and would agree
        // without proving anything.
        ASSERT_TRUE(B.RangeKnown);
        // Bit for bit: 0 and -0 compare equal.
        const auto Bits = [](double V) { return std::bit_cast<std::uint64_t>(V); };
        EXPECT_EQ(Bits(Kept.Ranges[0].Low), Bits(Fresh.Ranges[0].Low));
        EXPECT_EQ(Bits(Kept.Ranges[0].High), Bits(Fresh.Ranges[0].High));
        EXPECT_EQ(Kept.Ranges[0].AllFinite, Fresh.Ranges[0].AllFinite);
        EXPECT_EQ(Kept.HasValues, Fresh.HasValues);
        EXPECT_EQ(Bits(Kept.MinimumY), Bits(Fresh.MinimumY));
        EXPECT_EQ(Bits(Kept.MaximumY), Bits(Fresh.MaximumY));
        // The summaries above concern Whole alone; this sets the range kept by appending value by
        // value against the one kept by appending the row.
        EXPECT_EQ(Bits(A.Range.Low), Bits(B.Range.Low));
        EXPECT_EQ(Bits(A.Range.High), Bits(B.Range.High));
        EXPECT_EQ(A.Range.AllFinite, B.Range.AllFinite);
    }
}

// A recycled series starts its range afresh: the values of a frame before do not widen it.
TEST(SeriesList, TheRangeOfAReusedSeriesIsItsOwnValues)
{
    TChartModel Chart;
    TLineSeries* Series = Chart.CreateLineSeries();
    Series->SetParentChart(&Chart);
    // Wider than the second row at both ends: a range carried over would come out as -5 to 50
    // instead of 1 to 2.
    const std::vector<double> Tall = {-5, 50};
    Series->AddValues(Tall, Red);
    // Series must not be used after this, since clearing releases the series on the list that the
    // chart owns.
    Chart.SeriesList().Clear();
    TLineSeries* Again = Chart.CreateLineSeries();
    Again->SetParentChart(&Chart);
    const std::vector<double> Low = {1, 2};
    Again->AddValues(Low, Red);
    const TSeriesSnapshot S = Again->Snapshot();
    EXPECT_EQ(S.Range.Low, 1);
    EXPECT_EQ(S.Range.High, 2);
}

TEST(SeriesList, ChangesOnlyAskForOneRepaintThatHappensWhenEventsAreHandled)
{
    TChart Chart;
    TPaintCounter Counter;
    Chart.installEventFilter(&Counter);
    Chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Chart));
    // Showing the window causes paints of its own. They are handled before the baseline is taken,
    // so that the counts below contain only repaints asked for by the changes.
    QApplication::processEvents();
    const int Before = Counter.Paints;

    TLineSeries* Series = Chart.CreateLineSeries();
    Series->SetParentChart(&Chart.Model());
    EXPECT_EQ(Counter.Paints, Before) << "attaching painted at once";
    for (int I = 0; I < 100; ++I)
        Series->AddY(I, QString(), Red);
    EXPECT_EQ(Counter.Paints, Before) << "appending painted at once";
    QApplication::processEvents();
    // One attach and a hundred appends end in a single paint, as requests made before events are
    // handled are merged.
    EXPECT_EQ(Counter.Paints, Before + 1);

    Series->AddY(1, QString(), Red);
    QApplication::processEvents();
    EXPECT_EQ(Counter.Paints, Before + 2) << "a change after a paint must ask again";

    Chart.SeriesList().Clear();
    EXPECT_EQ(Counter.Paints, Before + 2);
    QApplication::processEvents();
    EXPECT_EQ(Counter.Paints, Before + 3);
}

TEST(SeriesOwnership, ClearReleasesTheSeriesThatLeftTheList)
{
    TChartModel Chart;
    TLineSeries* Kept = Chart.CreateLineSeries(); // never attached: stays owned
    for (int I = 0; I < 4; ++I)
        Chart.CreateLineSeries()->SetParentChart(&Chart);
    TLineSeries* Detached = Chart.CreateLineSeries();
    Detached->SetParentChart(&Chart);
    Detached->SetParentChart(nullptr);
    // One never attached, four on the list and one detached again make six.
    EXPECT_EQ(Chart.OwnedSeriesCount(), 6);

    Chart.SeriesList().Clear();
    // Clear releases the four on the list and also Detached, which had left it earlier. Kept was
    // never on a list, so it remains, and it alone may still be used below.
    EXPECT_EQ(Chart.OwnedSeriesCount(), 1);
    EXPECT_EQ(Kept->Owner(), &Chart);
    EXPECT_EQ(Kept->Count(), 0);
    Kept->SetParentChart(&Chart); // still usable
    EXPECT_EQ(Chart.SeriesList()[0], Kept);
}

TEST(SeriesOwnership, RepeatedFramesDoNotGrowTheOwnedSeries)
{
    TChartModel Chart;
    for (int Frame = 0; Frame < 50; ++Frame) {
        FillBell(Chart, 20, Frame);
        // The bound holds only if each frame's series are released or reused by the next; piling
        // up, fifty frames of twenty would reach a thousand.
        ASSERT_LE(Chart.OwnedSeriesCount(), 20) << "frame " << Frame;
    }
}

TEST(SeriesOwnership, ASeriesShownByAnotherChartIsTakenOffItsListWhenItsOwnerDies)
{
    TChartModel Viewer;
    {
        TChartModel Owner;
        Owner.CreateLineSeries()->SetParentChart(&Viewer);
        ASSERT_EQ(Viewer.SeriesList().Count(), 1);
        // Clearing the viewer's list does not destroy a series it does not own.
        Viewer.SeriesList().Clear();
        EXPECT_EQ(Owner.OwnedSeriesCount(), 1);
        // A second series goes on the list so that it is not empty when Owner is destroyed at the
        // end of this block. The zero below then shows that the dying owner took its series off,
        // where a pointer left behind would dangle.
        Owner.CreateLineSeries()->SetParentChart(&Viewer);
    }
    EXPECT_EQ(Viewer.SeriesList().Count(), 0);
}

} // namespace
