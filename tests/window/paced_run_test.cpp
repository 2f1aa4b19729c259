// SPDX-License-Identifier: GPL-3.0-or-later
// Paced runs: every frame reaches the display on a refresh of its own, and the window works
// while it waits for the next one. Mostly on simulated time (the fixture's frame source), so
// no test sleeps; one run goes through the window's own frame source.
#include "form_fixture.h"
#include "window_probe.h"

#include "bell_animation.h"
#include "frame_pacer.h"
#include "run_playback.h"
#include "run_player.h"
#include "tchart.h"
#include "tlineseries.h"
#include "tspinedit.h"

#include <QAction>
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using TDuration = TFrameSource::TDuration;
using namespace std::chrono_literals;

constexpr TDuration Refresh = TSimulatedFrameSource::Refresh;

class TPacedRun : public TFormTest {
protected:
    // Clicks Start and records the run's paints: each frame's first paint at a time on the
    // simulated clock, after spending CostOf(frame) there as the frame's computing and painting.
    // AtPaint, if given, runs at each frame's paint, after the time is taken.
    void RunRecorded(const std::function<TDuration(std::int32_t)>& CostOf,
                     const std::function<void(std::int32_t)>& AtPaint = {})
    {
        Times.clear();
        Recorder = std::make_unique<TPaintRecorder>(*Form->Chart1,
                                                    [this, CostOf, AtPaint](std::int32_t Frame) {
                                                        Frames->Advance(CostOf(Frame));
                                                        Times.push_back(Frames->Now());
                                                        if (AtPaint)
                                                            AtPaint(Frame);
                                                    });
        Recorder->During([this] { ClickStart(*Form); });
    }
    void RunRecorded(TDuration FrameCost = {})
    {
        RunRecorded([FrameCost](std::int32_t) { return FrameCost; });
    }

    // A display that does not signal its frames, as on X11: the pacer has only its clock.
    void UseDisplayWithoutFrameSignal()
    {
        auto Source = std::make_unique<TSimulatedFrameSource>(TSimulatedFrameSource::TSignal::None);
        Frames = Source.get();
        Form->SetFrameSource(std::move(Source));
    }

    std::unique_ptr<TPaintRecorder> Recorder;
    std::vector<TDuration> Times;

    // Runs Action at the first wait of frame Frame, as a user acting between two frames.
    void AtWaitOf(std::int32_t Frame, std::function<void()> Action)
    {
        Frames->OnWait = [Frame, Action = std::move(Action), Done = false]() mutable {
            if (FrameNumber == Frame && !std::exchange(Done, true))
                Action();
        };
    }
};

// Where frame Index (0 for the first) was painted on a grid of Interval from Start: the grid
// point it follows, and how long after that point.
struct TGridPlace {
    long long Slot;
    TDuration Offset;
};
TGridPlace PlaceOn(TDuration Start, TDuration Interval, TDuration Painted)
{
    const long long Slot = (Painted - Start) / Interval;
    return {Slot, Painted - Start - Slot * Interval};
}

// The wait for a grid point ends up to a millisecond after it: timers count whole milliseconds.
constexpr TDuration TimerGrain = 1ms;

// Frames Times[From ...] are on consecutive slots from FirstSlot of the grid (Start,
// Interval), each painted Cost after its grid point plus less than a timer's grain: however
// many frames, the error stays that of one wake-up.
void ExpectOnGrid(const std::vector<TDuration>& Times, std::size_t From, TDuration Start,
                  TDuration Interval, long long FirstSlot, TDuration Cost)
{
    for (std::size_t K = From; K < Times.size(); ++K) {
        const TGridPlace Place = PlaceOn(Start, Interval, Times[K]);
        EXPECT_EQ(Place.Slot, FirstSlot + static_cast<long long>(K - From)) << "frame " << K + 1;
        EXPECT_GE(Place.Offset, Cost) << "frame " << K + 1 << " went before its grid point";
        EXPECT_LT(Place.Offset, Cost + TimerGrain) << "frame " << K + 1 << " came late";
    }
}

TEST_F(TPacedRun, EveryFrameIsPaintedOnceAtARefreshOfItsOwn)
{
    // The display signals its frames: the pacer follows the signal.
    struct TCase {
        const char* Name;
        TDuration FrameCost;
        TDuration Spacing; // from one paint to the next
    };
    const std::vector<TCase> Cases = {
        {"frames that cost nothing", 0ns, Refresh},
        {"frames of half a refresh", Refresh / 2, Refresh},
        {"frames just under a refresh", Refresh - 1ns, Refresh},
        {"frames of a refresh miss one and take the next", Refresh, Refresh * 2},
        {"frames of a refresh and a half take the next", Refresh * 3 / 2, Refresh * 2},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Frames->SignalRequests = 0;
        RunRecorded(Case.FrameCost);

        EXPECT_EQ(Recorder->PaintedFrames(), FramesOneToThirty())
            << "each frame painted once, in order";
        ASSERT_EQ(Times.size(), std::size_t(FrameCount));
        for (std::size_t K = 1; K < Times.size(); ++K) {
            EXPECT_EQ(Times[K] - Times[K - 1], Case.Spacing) << "before paint " << K;
            EXPECT_GT(TSimulatedFrameSource::Tick(Times[K]),
                      TSimulatedFrameSource::Tick(Times[K - 1]))
                << "paint " << K << " shares a refresh with the one before";
        }
        EXPECT_EQ(Frames->SignalRequests, FrameCount);
        EXPECT_EQ(FrameNumber, FrameCount + 1);
    }
}

TEST_F(TPacedRun, ASignalThatNeverComesHoldsAFrameTwoRefreshesAndNoMore)
{
    // The display takes the request and never answers: each frame goes two refreshes after its
    // paint (within a timer's grain), not never, and not later.
    auto Source = std::make_unique<TSimulatedFrameSource>(TSimulatedFrameSource::TSignal::Lost);
    Frames = Source.get();
    Form->SetFrameSource(std::move(Source));
    RunRecorded(1ms);

    EXPECT_EQ(Recorder->PaintedFrames(), FramesOneToThirty());
    ASSERT_EQ(Times.size(), std::size_t(FrameCount));
    for (std::size_t K = 1; K < Times.size(); ++K) {
        EXPECT_GE(Times[K] - Times[K - 1], 2 * Refresh + 1ms) << "before paint " << K;
        EXPECT_LT(Times[K] - Times[K - 1], 2 * Refresh + 1ms + TimerGrain) << "before paint " << K;
    }
    EXPECT_EQ(Frames->SignalRequests, FrameCount);
}

TEST_F(TPacedRun, WithoutAFrameSignalEveryFrameLandsOnItsGridPoint)
{
    UseDisplayWithoutFrameSignal();
    struct TRate {
        const char* Name;
        double Hz;
    };
    struct TCost {
        const char* Name;
        // Of the refresh interval.
        std::function<TDuration(TDuration)> Of;
    };
    const std::vector<TRate> Rates = {{"60 Hz", 60}, {"120 Hz", 120}, {"144 Hz", 144}};
    const std::vector<TCost> Costs = {
        {"frames that cost nothing", [](TDuration) { return TDuration{}; }},
        {"frames of a millisecond", [](TDuration) { return TDuration(1ms); }},
        {"frames of a third of a refresh", [](TDuration Interval) { return Interval / 3; }},
        // Any longer and a late wake-up would push it past the next grid point.
        {"frames of a refresh less a timer's grain",
         [](TDuration Interval) { return Interval - TimerGrain; }},
    };
    for (const TRate& Rate : Rates) {
        for (const TCost& Cost : Costs) {
            SCOPED_TRACE(std::string(Rate.Name) + ", " + Cost.Name);
            const TDuration Interval = RefreshIntervalOf(Rate.Hz);
            const TDuration FrameCost = Cost.Of(Interval);
            Frames->SetRefreshInterval(Interval);
            RunRecorded(FrameCost);

            EXPECT_EQ(Recorder->PaintedFrames(), FramesOneToThirty());
            ASSERT_EQ(Times.size(), std::size_t(FrameCount));
            // The grid starts at the first paint; the thirtieth frame is as close to its
            // point as the second.
            ExpectOnGrid(Times, 1, Times[0], Interval, 1, FrameCost);
        }
    }
}

TEST_F(TPacedRun, ALateFrameTakesTheNextGridPointAndMovesNothing)
{
    UseDisplayWithoutFrameSignal();
    constexpr std::int32_t Late = 10;
    struct TCase {
        const char* Name;
        TDuration LateCost;
    };
    const std::vector<TCase> Cases = {
        {"just past its refresh", Refresh + 2ms},
        {"a refresh and a half", Refresh * 3 / 2},
        {"two refreshes and a half", Refresh * 5 / 2},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        RunRecorded(
            [&Case](std::int32_t Frame) { return Frame == Late ? Case.LateCost : TDuration{}; });

        EXPECT_EQ(Recorder->PaintedFrames(), FramesOneToThirty());
        ASSERT_EQ(Times.size(), std::size_t(FrameCount));
        ExpectOnGrid({Times.begin(), Times.begin() + Late - 1}, 1, Times[0], Refresh, 1, {});
        // Painted in a later refresh than its own (Late - 1), by as many refreshes as it took.
        const long long LateSlot = Late - 1 + Case.LateCost / Refresh;
        EXPECT_EQ(PlaceOn(Times[0], Refresh, Times[Late - 1]).Slot, LateSlot);
        // The frames after it are back on the same grid, from the next point on: nothing
        // skipped, nothing drawn twice, nothing shifted.
        ExpectOnGrid(Times, Late, Times[0], Refresh, LateSlot + 1, {});
    }
}

TEST_F(TPacedRun, ANewRefreshRateTakesEffectFromTheNextFrame)
{
    UseDisplayWithoutFrameSignal();
    // The window moves to another screen while this frame is drawn.
    constexpr std::int32_t Moved = 10;
    constexpr TDuration Cost = 1ms;
    struct TCase {
        const char* Name;
        double FromHz;
        double ToHz;
    };
    const std::vector<TCase> Cases = {
        {"60 to 144 Hz", 60, 144},
        {"144 to 60 Hz", 144, 60},
        {"60 to 120 Hz", 60, 120},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TDuration From = RefreshIntervalOf(Case.FromHz);
        const TDuration To = RefreshIntervalOf(Case.ToHz);
        Frames->SetRefreshInterval(From);
        RunRecorded([Cost](std::int32_t) { return Cost; },
                    [this, To](std::int32_t Frame) {
                        if (Frame == Moved)
                            Frames->SetRefreshInterval(To);
                    });

        EXPECT_EQ(Recorder->PaintedFrames(), FramesOneToThirty());
        ASSERT_EQ(Times.size(), std::size_t(FrameCount));
        ExpectOnGrid({Times.begin(), Times.begin() + Moved}, 1, Times[0], From, 1, Cost);
        // The new grid goes on from the grid point the moved frame followed.
        const TDuration NewStart = Times[0] + From * (Moved - 1);
        ExpectOnGrid(Times, Moved, NewStart, To, 1, Cost);
    }
}

TEST_F(TPacedRun, AtEachSpeedEveryFrameTakesItsRefreshesOnTheSameGrid)
{
    struct TSpeed {
        const char* Name;
        int SlowerKeys; // [ pressed on the chart, from Normal
        TPlaybackSpeed Speed;
    };
    struct TDisplay {
        const char* Name;
        TSimulatedFrameSource::TSignal Signal;
    };
    const std::vector<TSpeed> Speeds = {{"normal", 0, TPlaybackSpeed::Normal},
                                        {"half", 1, TPlaybackSpeed::Half},
                                        {"quarter", 2, TPlaybackSpeed::Quarter},
                                        {"eighth", 3, TPlaybackSpeed::Eighth}};
    const std::vector<TDisplay> Displays = {
        {"the display's frame signal", TSimulatedFrameSource::TSignal::Sent},
        {"the grid alone", TSimulatedFrameSource::TSignal::None}};
    for (const TDisplay& Display : Displays) {
        for (const TSpeed& Speed : Speeds) {
            SCOPED_TRACE(std::string(Display.Name) + ", " + Speed.Name);
            auto Source = std::make_unique<TSimulatedFrameSource>(Display.Signal);
            Frames = Source.get();
            Form->SetFrameSource(std::move(Source));
            Form->Player().SetSpeed(TPlaybackSpeed::Normal);
            Form->Chart1->setFocus(Qt::OtherFocusReason);
            for (int K = 0; K < Speed.SlowerKeys; ++K)
                QTest::keyClick(Form->Chart1, Qt::Key_BracketLeft);
            EXPECT_TRUE(Form->Player().SpeedAction(Speed.Speed)->isChecked());
            // Start is clicked from the size field, as in the other runs here.
            Form->SpinEdit1->setFocus(Qt::OtherFocusReason);
            RunRecorded();

            EXPECT_EQ(Recorder->PaintedFrames(), FramesOneToThirty());
            ASSERT_EQ(Times.size(), std::size_t(FrameCount));
            ExpectOnGrid(Times, 1, Times[0], Refresh * RefreshesPerFrame(Speed.Speed), 1, {});
        }
    }
}

TEST_F(TPacedRun, SizeTypedWhileWaitingIsUsedFromTheNextFrame)
{
    AtWaitOf(5, [this] { TypeSize(*Form->SpinEdit1, "42"); });
    RunRecorded();

    ASSERT_EQ(Recorder->PaintedFrames(), FramesOneToThirty());
    for (std::int32_t Frame = 1; Frame <= FrameCount; ++Frame)
        EXPECT_EQ(Recorder->SeriesShownIn(Frame), Frame <= 5 ? 20 : 42) << "frame " << Frame;
    EXPECT_EQ(GridSize, 42);
}

TEST_F(TPacedRun, CloseAndStartWhileWaitingWaitForTheLastFrame)
{
    QSignalSpy Clicks(Form->Button2, &QPushButton::clicked);
    bool ShownAfterClose = false;
    AtWaitOf(10, [&] {
        Form->windowHandle()->close();
        ShownAfterClose = Form->isVisible();
        ClickStart(*Form);
    });
    RunRecorded();

    EXPECT_TRUE(ShownAfterClose) << "the window stays while the run goes on";
    EXPECT_EQ(Clicks.count(), 2);
    // A second run would have drawn frames 1 ... 30 in the middle of the first.
    EXPECT_EQ(Recorder->PaintedFrames(), FramesOneToThirty());
    EXPECT_FALSE(Form->isVisible()) << "closed once the last frame was drawn";
}

TEST_F(TPacedRun, UnpacedFramesFollowOneAnotherWithoutWaiting)
{
    Form->SetPaced(false);
    RunRecorded();

    EXPECT_EQ(Recorder->PaintedFrames(), FramesOneToThirty());
    EXPECT_EQ(Frames->Waits, 0);
    EXPECT_EQ(Frames->SignalRequests, 0);
    EXPECT_EQ(Times.front(), Times.back()) << "no simulated time passed";
}

// Counts the paints of a whole widget, as a repaint of everything would cause.
class TWholePaints final : public QObject {
public:
    explicit TWholePaints(QWidget& Widget) : m_widget(Widget) { Widget.installEventFilter(this); }
    int Count = 0;

    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched == &m_widget && Event->type() == QEvent::Paint &&
            static_cast<QPaintEvent*>(Event)->rect().contains(m_widget.rect()))
            ++Count;
        return false;
    }

private:
    QWidget& m_widget;
};

TEST_F(TPacedRun, TheWindowsOwnSourcePacesARealRun)
{
    struct TCase {
        const char* Name;
        // The offscreen platform delivers the frame signal, though not in time with any
        // display; without it the pacer keeps to its grid on the steady clock.
        bool UseFrameSignal;
    };
    for (const TCase& Case :
         {TCase{"with the frame signal", true}, TCase{"on the grid alone", false}}) {
        SCOPED_TRACE(Case.Name);
        Form->SetFrameSource(std::make_unique<TWindowFrameSource>(*Form, Case.UseFrameSignal));
        std::vector<std::chrono::steady_clock::time_point> RealTimes;
        TPaintRecorder Recorder(*Form->Chart1, [&RealTimes](std::int32_t) {
            RealTimes.push_back(std::chrono::steady_clock::now());
        });
        TWholePaints WindowPaints(*Form);
        Recorder.During([this] { ClickStart(*Form); });

        // Each frame once, and the display's frame signal repaints nothing by itself.
        EXPECT_EQ(Recorder.PaintedFrames(), FramesOneToThirty());
        EXPECT_EQ(WindowPaints.Count, 0);
        ASSERT_EQ(RealTimes.size(), std::size_t(FrameCount));
        if (!Case.UseFrameSignal) {
            // No frame goes before its grid point, however busy the machine.
            const TDuration ScreenRefresh = RefreshIntervalOf(Form->screen()->refreshRate());
            EXPECT_GE(RealTimes.back() - RealTimes.front(), ScreenRefresh * (FrameCount - 1));
        }
    }
}

TEST_F(TPacedRun, ReturnAndEnterPressTheFocusedStartButtonAsSpaceDoes)
{
    struct TCase {
        const char* Name;
        Qt::Key Key;
    };
    for (const auto& [Name, Key] : {TCase{"Return", Qt::Key_Return}, TCase{"Enter", Qt::Key_Enter},
                                    TCase{"Space", Qt::Key_Space}}) {
        SCOPED_TRACE(Name);
        FrameNumber = 0;
        QSignalSpy Clicks(Form->Button2, &QPushButton::clicked);
        QTest::mouseClick(Form->SpinEdit1, Qt::LeftButton);
        QTest::keyClick(Form->SpinEdit1, Qt::Key_Tab);
        ASSERT_TRUE(Form->Button2->hasFocus());
        QTest::keyClick(Form->Button2, Key);

        EXPECT_EQ(Clicks.count(), 1);
        EXPECT_EQ(FrameNumber, FrameCount + 1);
    }
}

TEST_F(TPacedRun, ReturnInTheSizeFieldStartsARunAndTheFocusStaysToTypeTheNext)
{
    struct TCase {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        const char* Typed;
        int Size; // brought into range as leaving the field would
    };
    for (const TCase& Case : {TCase{"Return", Qt::Key_Return, Qt::NoModifier, "150", 100},
                              TCase{"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "7", 20},
                              TCase{"Return", Qt::Key_Return, Qt::NoModifier, "33", 33}}) {
        SCOPED_TRACE(Case.Name);
        FrameNumber = 0;
        QSignalSpy Clicks(Form->Button2, &QPushButton::clicked);
        TypeSize(*Form->SpinEdit1, QString::fromLatin1(Case.Typed));
        QTest::keyClick(Form->SpinEdit1, Case.Key, Case.Modifiers);
        EXPECT_TRUE(QTest::qWaitFor([&] { return FrameNumber == FrameCount + 1; }, 5000));
        EXPECT_EQ(Clicks.count(), 1);
        EXPECT_EQ(Form->Chart1->SeriesList().Count(), Case.Size);
        EXPECT_EQ(Form->SpinEdit1->text(), QString::number(Case.Size));
        EXPECT_TRUE(Form->SpinEdit1->hasFocus());
    }
}

TEST(RefreshInterval, FollowsTheScreenAndIsSixtyHertzWhereUnknown)
{
    struct TCase {
        const char* Name;
        double Rate;
        double Hz;
    };
    const std::vector<TCase> Cases = {
        {"60 Hz", 60, 60},
        {"144 Hz", 144, 144},
        {"59.94 Hz", 59.94, 59.94},
        {"unknown, reported as 0", 0, 60},
        {"negative", -60, 60},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 60},
        {"infinite", std::numeric_limits<double>::infinity(), 60},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Whole nanoseconds: within one of the exact interval.
        EXPECT_NEAR(double(RefreshIntervalOf(Case.Rate).count()), 1e9 / Case.Hz, 1);
    }
}

TEST(FrameSignal, UsedWhereItFollowsTheDisplay)
{
    struct TCase {
        const char* Platform;
        bool Follows;
    };
    const std::vector<TCase> Cases = {
        {"wayland", true}, {"wayland-egl", true}, {"cocoa", true},      {"ios", true},
        {"xcb", false},    {"windows", false},    {"offscreen", false}, {"", false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Platform);
        EXPECT_EQ(FrameSignalFollowsDisplay(QString::fromLatin1(Case.Platform)), Case.Follows);
    }
}

} // namespace
