// SPDX-License-Identifier: GPL-3.0-or-later
// Turning the chart while Start's run draws: the view follows the drag from the next paint
// on, and the run's frames and data stay as they are without one.
#include "form_fixture.h"
#include "window_probe.h"

#include "bell_animation.h"
#include "tchart.h"
#include "tlineseries.h"
#include "tspinedit.h"

#include <QObject>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

using TViewDuringRun = TFormTest;

TEST_F(TViewDuringRun, ADragInAFramesPendingEventsTurnsTheLaterFramesOnly)
{
    constexpr std::int32_t N = 20;
    Form->SpinEdit1->SetValue(N);
    TChart& Chart = *Form->Chart1;
    const int Rotation = Chart.Rotation(), Elevation = Chart.Elevation();
    TPaintRecorder Log(Chart);
    std::int32_t DragFrame = 0;
    // Runs in the first frame's pending events: the run is the only loop by then.
    QObject Context;
    QTimer::singleShot(0, &Context, [&] {
        DragFrame = FrameNumber;
        const QPoint From = Chart.rect().center();
        QTest::mousePress(&Chart, Qt::LeftButton, Qt::NoModifier, From);
        QTest::mouseMove(&Chart, From + QPoint(-20, 30));
        QTest::mouseRelease(&Chart, Qt::LeftButton, Qt::NoModifier, From + QPoint(-20, 30));
    });
    ClickStart(*Form);

    ASSERT_GE(DragFrame, 1);
    EXPECT_EQ(Chart.Rotation(), Rotation - 10);
    EXPECT_EQ(Chart.Elevation(), Elevation - 15);
    // Every frame reached the window, and those painted after the drag show the new view.
    std::set<std::int32_t> Painted;
    for (const TPaintRecorder::TPaint& Paint : Log.Paints()) {
        Painted.insert(Paint.Frame);
        if (Paint.Frame > DragFrame) {
            EXPECT_EQ(Paint.Rotation, Rotation - 10) << Paint.Frame;
            EXPECT_EQ(Paint.Elevation, Elevation - 15) << Paint.Frame;
        }
    }
    EXPECT_EQ(Painted.size(), std::size_t(FrameCount));
    EXPECT_EQ(*Painted.begin(), 1);
    EXPECT_EQ(*Painted.rbegin(), FrameCount);
    // The last frame's data: N series of N red points of the bell at full height.
    TGrid Expected;
    BuildFrameGrid(Expected, N, FrameCount);
    ASSERT_EQ(Chart.SeriesList().Count(), N);
    for (int I = 0; I < N; ++I) {
        const TLineSeries& Series = *Chart.SeriesList()[I];
        ASSERT_EQ(Series.Count(), N) << I;
        for (int J = 0; J < N; ++J) {
            EXPECT_EQ(Series.YValue(J), Expected[std::size_t(I)][std::size_t(J)]);
            EXPECT_EQ(Series.ValueColor(J), clRed);
        }
    }
}

TEST_F(TViewDuringRun, ADoubleClickShowsTheViewTheFormLoadedWith)
{
    TChart& Chart = *Form->Chart1;
    const TView3DSettings Loaded = Chart.Settings().View;
    EXPECT_EQ(Loaded.Rotation, 345);
    EXPECT_EQ(Loaded.Elevation, 345);
    const QPoint From = Chart.rect().center();
    QTest::mousePress(&Chart, Qt::LeftButton, Qt::NoModifier, From);
    QTest::mouseMove(&Chart, From + QPoint(30, 40));
    QTest::mouseRelease(&Chart, Qt::LeftButton, Qt::NoModifier, From + QPoint(30, 40));
    ASSERT_NE(Chart.Settings().View, Loaded);
    QTest::mouseDClick(&Chart, Qt::LeftButton, Qt::NoModifier, From);
    EXPECT_EQ(Chart.Settings().View, Loaded);
}

} // namespace
