// SPDX-License-Identifier: GPL-3.0-or-later
// The series list as the animation run drives it: create, attach, append, clear. The model
// alone, but for the widget asking for its repaints.
#include "chart_test_support.h"
#include "paint_counter.h"

#include <QApplication>
#include <QEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

using namespace chart_test;

namespace {

TEST(SeriesList, ClearLeavesTheListEmpty)
{
    TChartModel Chart;
    for (int I = 0; I < 3; ++I)
        Chart.CreateLineSeries()->SetParentChart(&Chart);
    // Makes sure there is something to clear, so that the zero below means the list was emptied.
    ASSERT_EQ(Chart.SeriesList().Count(), 3);
    Chart.SeriesList().Clear();
    EXPECT_EQ(Chart.SeriesList().Count(), 0);
}

TEST(SeriesList, CreateGivesAnEmptyUnattachedSeriesOwnedByTheChart)
{
    TChartModel Chart;
    TLineSeries* Series = Chart.CreateLineSeries();
    // Owning and showing are separate: the chart that creates a series owns it from the start, but
    // only SetParentChart puts it on a list.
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
    Second->SetParentChart(&Chart);
    First->SetParentChart(&Chart);
    // Attaching a series again to the chart it is on changes nothing: it is neither listed twice
    // nor moved to the end.
    Second->SetParentChart(&Chart);
    ASSERT_EQ(Chart.SeriesList().Count(), 2);
    EXPECT_EQ(Chart.SeriesList()[0], Second);
    EXPECT_EQ(Chart.SeriesList()[1], First);
    EXPECT_EQ(First->ParentChart(), &Chart);
}

TEST(SeriesList, AttachingMovesASeriesFromAnotherChart)
{
    // Locals are destroyed in reverse order, so Right, which ends up showing the series, goes
    // before Left, which owns it.
    TChartModel Left, Right;
    TLineSeries* Series = Left.CreateLineSeries();
    Series->SetParentChart(&Left);
    Series->SetParentChart(&Right);
    EXPECT_EQ(Left.SeriesList().Count(), 0);
    ASSERT_EQ(Right.SeriesList().Count(), 1);
    EXPECT_EQ(Right.SeriesList()[0], Series);
    // Attaching moves the series between the lists, but the chart that created it remains its
    // owner.
    EXPECT_EQ(Series->Owner(), &Left);
}

TEST(SeriesList, AttachedSeriesTakeDistinctFreePaletteColours)
{
    TChartModel Chart;
    std::set<TColor> Taken;
    for (int I = 0; I < 8; ++I) {
        TLineSeries* Series = Chart.CreateLineSeries();
        // A new series has no colour; clNone marks it as free to be given one when it is attached.
        EXPECT_EQ(Series->SeriesColor(), clNone);
        Series->SetParentChart(&Chart);
        EXPECT_NE(Series->SeriesColor(), clNone);
        EXPECT_TRUE(Taken.insert(Series->SeriesColor()).second) << "colour reused at " << I;
    }
}

TEST(SeriesList, ASeriesWithAColourOfItsOwnKeepsIt)
{
    TChartModel Chart;
    TLineSeries* Series = Chart.CreateLineSeries();
    // The colour is set before attaching, so the series no longer carries clNone and attaching has
    // nothing to choose.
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
        // first row and 3 for the last.
        EXPECT_EQ(Series->AddY(Rows[I].Value, Rows[I].Label, Rows[I].Color), I);
        EXPECT_EQ(Series->Count(), I + 1);
    }
    // Reads all rows back only after the last append, so an append that disturbed an earlier point
    // would show up here.
    for (int I = 0; I < int(std::size(Rows)); ++I) {
        SCOPED_TRACE(Rows[I].Name);
        // AddY is given no X, so a point takes its index as its X value.
        EXPECT_EQ(Series->XValue(I), double(I));
        EXPECT_EQ(Series->YValue(I), Rows[I].Value);
        EXPECT_EQ(Series->Label(I), Rows[I].Label);
        // A point added with clNone keeps clNone; the colour of the series is not written into the
        // point.
        EXPECT_EQ(Series->ValueColor(I), Rows[I].Color);
    }
}

TEST(SeriesList, ChangesOnlyAskForOneRepaintThatHappensWhenEventsAreHandled)
{
    TChart Chart;
    TPaintCounter Counter;
    Chart.installEventFilter(&Counter);
    Chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Chart));
    // Handles the paints that come from showing the window, so that Before counts only what is
    // over and done with.
    QApplication::processEvents();
    const int Before = Counter.Paints;

    TLineSeries* Series = Chart.CreateLineSeries();
    Series->SetParentChart(&Chart.Model());
    EXPECT_EQ(Counter.Paints, Before) << "attaching painted at once";
    for (int I = 0; I < 100; ++I)
        Series->AddY(I, QString(), Red);
    EXPECT_EQ(Counter.Paints, Before) << "appending painted at once";
    QApplication::processEvents();
    EXPECT_EQ(Counter.Paints, Before + 1);

    Series->AddY(1, QString(), Red);
    QApplication::processEvents();
    EXPECT_EQ(Counter.Paints, Before + 2) << "a change after a paint must ask again";

    Chart.SeriesList().Clear();
    EXPECT_EQ(Counter.Paints, Before + 2);
    QApplication::processEvents();
    // Clearing a list that had a series on it asks for its own repaint, once more only when the
    // events are handled.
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
    // Taking the series off the list leaves it owned. The count below is therefore one never
    // attached, four listed and one detached: 6.
    Detached->SetParentChart(nullptr);
    EXPECT_EQ(Chart.OwnedSeriesCount(), 6);

    Chart.SeriesList().Clear();
    // Clear destroys the four listed series and also the detached one, so Detached must not be
    // used from here on. A series that was never on a list is spared, so 6 becomes 1.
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
        // Without a release between frames the count would reach 1000 after 50 frames of 20
        // series.
        ASSERT_LE(Chart.OwnedSeriesCount(), 20) << "frame " << Frame;
    }
}

TEST(SeriesOwnership, ASeriesShownByAnotherChartIsTakenOffItsListWhenItsOwnerDies)
{
    // Viewer is declared outside the inner block so that it outlives Owner and its list can be
    // looked at afterwards.
    TChartModel Viewer;
    {
        TChartModel Owner;
        Owner.CreateLineSeries()->SetParentChart(&Viewer);
        ASSERT_EQ(Viewer.SeriesList().Count(), 1);
        // Clearing the viewer's list does not destroy a series it does not own.
        Viewer.SeriesList().Clear();
        EXPECT_EQ(Owner.OwnedSeriesCount(), 1);
        // Puts another series on the viewer's list just before Owner is destroyed at the end of
        // the block. The list must drop it then, or it would keep a pointer to a destroyed series.
        Owner.CreateLineSeries()->SetParentChart(&Viewer);
    }
    EXPECT_EQ(Viewer.SeriesList().Count(), 0);
}

} // namespace
