// Paced runs: every frame reaches the display on a refresh of its own, and the window works
// while it waits for the next one. Mostly on simulated time (the fixture's frame source), so
// no test sleeps; one run goes through the window's own frame source.
#include "form_fixture.h"
#include "window_probe.h"

#include "bell_animation.h"
#include "frame_pacer.h"
#include "program_options.h"
#include "tchart.h"
#include "tlineseries.h"
#include "tspinedit.h"

#include <QCommandLineParser>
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
#include <vector>

namespace {

using TDuration = TFrameSource::TDuration;
using namespace std::chrono_literals;

constexpr TDuration Refresh = TSimulatedFrameSource::Refresh;

class TPacedRun : public TFormTest {
protected:
    // Clicks Start and records the run's paints: each frame's first paint at a time on the
    // simulated clock, after spending FrameCost there as the frame's computing and painting.
    void RunRecorded(TDuration FrameCost = {})
    {
        Times.clear();
        Recorder = std::make_unique<TPaintRecorder>(*Form->Chart1, [this, FrameCost](std::int32_t) {
            Frames->Advance(FrameCost);
            Times.push_back(Frames->Now());
        });
        Recorder->During([this] { ClickStart(*Form); });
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

TEST_F(TPacedRun, EveryFrameIsPaintedOnceAtARefreshOfItsOwn)
{
    struct TCase {
        const char* Name;
        TDuration FrameCost;
        TDuration Spacing; // from one paint to the next
        bool Waits;
    };
    const std::vector<TCase> Cases = {
        {"frames that cost nothing", 0ns, Refresh, true},
        {"frames of half a refresh", Refresh / 2, Refresh, true},
        {"frames just under a refresh", Refresh - 1ns, Refresh, true},
        {"frames of a refresh: no wait", Refresh, Refresh, false},
        {"frames of a refresh and a half: no wait", Refresh * 3 / 2, Refresh * 3 / 2, false},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Frames->Waits = 0;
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
        EXPECT_EQ(Frames->Waits > 0, Case.Waits);
        EXPECT_EQ(FrameNumber, FrameCount + 1);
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
    // With the frame signal, which the offscreen platform delivers, though not in time with
    // any display.
    Form->SetFrameSource(std::make_unique<TWindowFrameSource>(*Form, true));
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
    // Paints a refresh apart less what one frame may be quicker than the one before; a
    // quarter of the refreshes is far more than any frame here is quicker.
    const TDuration ScreenRefresh = RefreshIntervalOf(Form->screen()->refreshRate());
    EXPECT_GE(RealTimes.back() - RealTimes.front(), ScreenRefresh * (FrameCount - 1) * 3 / 4);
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

TEST(ProgramOptions, UnpacedOnlyWhenAsked)
{
    struct TCase {
        QStringList Arguments;
        bool Unpaced;
    };
    const std::vector<TCase> Cases = {
        {{"gaussbell"}, false},
        {{"gaussbell", "--unpaced"}, true},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(qPrintable(Case.Arguments.join(' ')));
        QCommandLineParser Parser;
        AddProgramOptions(Parser);
        ASSERT_TRUE(Parser.parse(Case.Arguments)) << qPrintable(Parser.errorText());
        EXPECT_EQ(ProgramOptionsOf(Parser).Unpaced, Case.Unpaced);
    }
}

} // namespace
