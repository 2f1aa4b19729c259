// SPDX-License-Identifier: GPL-3.0-or-later
// The run at one's own pace, as a keyboard user drives it on the focused chart: pause, resume,
// steps, replay and speed, each key checked against the frame the chart then shows (its series
// values, compared exactly with the frame's grid) and the notice. Runs are paced on simulated
// time; keys meant for a running or paused run are pressed from the frame source's waits.
#include "form_fixture.h"
#include "window_probe.h"

#include "bell_animation.h"
#include "run_player.h"
#include "tchart.h"
#include "tlineseries.h"
#include "tnotice.h"
#include "tspinedit.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The frame the chart shows: the amplitude whose grid, at the chart's size, its series hold
// value for value; 0 for none.
std::int32_t ShownFrame(const TChart& Chart)
{
    const int N = Chart.SeriesList().Count();
    if (N == 0)
        return 0;
    TGrid Expected;
    for (std::int32_t A = 1; A <= FrameCount; ++A) {
        BuildFrameGrid(Expected, N, A);
        bool Same = true;
        for (int I = 0; I < N && Same; ++I) {
            const TLineSeries& Series = *Chart.SeriesList()[I];
            Same = Series.Count() == N;
            for (int J = 0; J < N && Same; ++J)
                Same = Series.YValue(J) == Expected[std::size_t(I)][std::size_t(J)];
        }
        if (Same)
            return A;
    }
    return 0;
}

// The frames the chart's paints show, each once however often it is painted.
class TShownFrames final : public QObject {
public:
    explicit TShownFrames(TChart& Chart) : m_chart(Chart) { Chart.installEventFilter(this); }
    std::vector<std::int32_t> Frames;

    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Watched == &m_chart && Event->type() == QEvent::Paint) {
            const std::int32_t Frame = ShownFrame(m_chart);
            if (Frames.empty() || Frames.back() != Frame)
                Frames.push_back(Frame);
        }
        return false;
    }

private:
    TChart& m_chart;
};

// When a key is pressed.
enum class TWhen {
    Live,   // while the run draws, at frame At
    Replay, // while a replay shows frame At
    Paused, // while a run or a replay is paused
    Idle,   // after the run (or before any), by the test itself
};

struct TPress {
    TWhen When;
    std::int32_t At; // the frame, for Live and Replay
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    // What follows at once: the frame the chart shows and the notice's text.
    std::int32_t Frame;
    const char* Notice;
    // The frames painted meanwhile, when checked (a replay's).
    std::vector<std::int32_t> Painted = {};
};

struct TSequence {
    const char* Name;
    bool Run;           // Start is clicked first
    bool FramesNotKept; // no memory for keeping the frames
    std::vector<TPress> Presses;
};

void PrintTo(const TSequence& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;

const char* const NotKept = "No frames to step through: the run's frames could not be kept, not "
                            "enough memory.";

std::vector<std::int32_t> FramesFrom(std::int32_t First)
{
    std::vector<std::int32_t> Frames;
    for (std::int32_t A = First; A <= FrameCount; ++A)
        Frames.push_back(A);
    return Frames;
}

const TSequence Sequences[] = {
    {"PausedSteppedBackAndOnThenResumed",
     true,
     false,
     {{TWhen::Live, 12, Qt::Key_Space, None, 12, "Paused. Frame 12 of 30."},
      {TWhen::Paused, 0, Qt::Key_Comma, None, 11, "Frame 11 of 30."},
      {TWhen::Paused, 0, Qt::Key_Comma, None, 10, "Frame 10 of 30."},
      {TWhen::Paused, 0, Qt::Key_Period, None, 11, "Frame 11 of 30."},
      {TWhen::Paused, 0, Qt::Key_Space, None, 11, "Run resumed."},
      {TWhen::Idle, 0, Qt::Key_Comma, None, 29, "Frame 29 of 30."}}},
    {"FirstAndLastWhilePausedAndNextPastTheLastDrawsTheRunsNext",
     true,
     false,
     {{TWhen::Live, 5, Qt::Key_Space, None, 5, "Paused. Frame 5 of 30."},
      {TWhen::Paused, 0, Qt::Key_Home, Ctrl, 1, "Frame 1 of 30."},
      {TWhen::Paused, 0, Qt::Key_End, Ctrl, 5, "Frame 5 of 30."},
      // Drawn by the run once the key is handled, and told then.
      {TWhen::Paused, 0, Qt::Key_Period, None, 5, "Frame 5 of 30."},
      {TWhen::Paused, 0, Qt::Key_End, Ctrl, 6, "Frame 6 of 30."},
      {TWhen::Paused, 0, Qt::Key_Space, None, 6, "Run resumed."}}},
    {"AStepDuringTheRunPausesIt",
     true,
     false,
     {{TWhen::Live, 8, Qt::Key_Comma, None, 7, "Frame 7 of 30."},
      {TWhen::Paused, 0, Qt::Key_Space, None, 7, "Run resumed."}}},
    {"ReplayFromTheFrameSteppedBackToThenFromTheFirst",
     true,
     false,
     {{TWhen::Idle, 0, Qt::Key_Comma, None, 29, "Frame 29 of 30."},
      {TWhen::Idle, 0, Qt::Key_Comma, None, 28, "Frame 28 of 30."},
      {TWhen::Idle, 0, Qt::Key_Space, None, 30, "Frame 30 of 30.", {28, 29, 30}},
      {TWhen::Idle, 0, Qt::Key_Space, None, 30, "Frame 30 of 30.", FramesFrom(1)}}},
    {"AReplayPausedSteppedAndResumed",
     true,
     false,
     {{TWhen::Idle, 0, Qt::Key_Space, None, 30, "Frame 30 of 30."},
      {TWhen::Replay, 10, Qt::Key_Space, None, 10, "Paused. Frame 10 of 30."},
      {TWhen::Paused, 0, Qt::Key_Comma, None, 9, "Frame 9 of 30."},
      {TWhen::Paused, 0, Qt::Key_Space, None, 9, "Frame 9 of 30."}}},
    {"TheFirstAndLastFramesStayPut",
     true,
     false,
     {{TWhen::Idle, 0, Qt::Key_Home, Ctrl, 1, "Frame 1 of 30."},
      {TWhen::Idle, 0, Qt::Key_Comma, None, 1, "Frame 1 of 30."},
      {TWhen::Idle, 0, Qt::Key_End, Ctrl, 30, "Frame 30 of 30."},
      {TWhen::Idle, 0, Qt::Key_Period, None, 30, "Frame 30 of 30."}}},
    {"WithTheDataCursorAStepTellsTheFrameAndThePointsNewValue",
     true,
     false,
     {{TWhen::Idle, 0, Qt::Key_Return, None, 30, "11.97, highest, Series 10, X 9"},
      {TWhen::Idle, 0, Qt::Key_Home, Ctrl, 1, "Frame 1, 0.40, highest"},
      {TWhen::Idle, 0, Qt::Key_Period, None, 2, "Frame 2, 0.80, highest"},
      {TWhen::Idle, 0, Qt::Key_Right, None, 2, "0.79, Series 10, X 10"},
      {TWhen::Idle, 0, Qt::Key_Comma, None, 1, "Frame 1, 0.39"}}},
    {"SpeedKeysStopAtTheEnds",
     false,
     false,
     {{TWhen::Idle, 0, Qt::Key_BracketLeft, None, 0, "Speed: half, a frame every 2 refreshes."},
      {TWhen::Idle, 0, Qt::Key_BracketLeft, None, 0, "Speed: quarter, a frame every 4 refreshes."},
      {TWhen::Idle, 0, Qt::Key_BracketLeft, None, 0, "Speed: eighth, a frame every 8 refreshes."},
      {TWhen::Idle, 0, Qt::Key_BracketLeft, None, 0, "Speed: eighth, a frame every 8 refreshes."},
      {TWhen::Idle, 0, Qt::Key_BracketRight, None, 0, "Speed: quarter, a frame every 4 refreshes."},
      {TWhen::Idle, 0, Qt::Key_BracketRight, None, 0, "Speed: half, a frame every 2 refreshes."},
      {TWhen::Idle, 0, Qt::Key_BracketRight, None, 0, "Speed: normal, a frame every refresh."},
      {TWhen::Idle, 0, Qt::Key_BracketRight, None, 0, "Speed: normal, a frame every refresh."}}},
    {"BeforeAnyRunNothingToStepOrReplay",
     false,
     false,
     {{TWhen::Idle, 0, Qt::Key_Space, None, 0, ""},
      {TWhen::Idle, 0, Qt::Key_Period, None, 0, ""},
      {TWhen::Idle, 0, Qt::Key_End, Ctrl, 0, ""}}},
    {"FramesThatCannotBeKeptPauseAndGoOnButDoNotStep",
     true,
     true,
     {{TWhen::Live, 5, Qt::Key_Space, None, 5, "Paused. Frame 5 of 30."},
      {TWhen::Paused, 0, Qt::Key_Comma, None, 5, NotKept},
      {TWhen::Paused, 0, Qt::Key_Period, None, 5, NotKept},
      {TWhen::Paused, 0, Qt::Key_Space, None, 6, "Run resumed."},
      {TWhen::Idle, 0, Qt::Key_Comma, None, 30,
       "Run finished: size 20, 30 frames, highest value 11.97. Its frames could not be kept "
       "for stepping through: not enough memory."},
      {TWhen::Idle, 0, Qt::Key_Space, None, 30,
       "Run finished: size 20, 30 frames, highest value 11.97. Its frames could not be kept "
       "for stepping through: not enough memory."}}},
};

class TRunAtOwnPace : public TFormTest, public ::testing::WithParamInterface<TSequence> {
protected:
    // Presses Press's key on the focused chart and checks what follows.
    void PressAndCheck(const TPress& Press, std::size_t Index)
    {
        SCOPED_TRACE("key " + std::to_string(Index + 1));
        TChart& Chart = *Form->Chart1;
        Chart.setFocus(Qt::OtherFocusReason);
        TShownFrames Shown(Chart);
        QTest::keyClick(&Chart, Press.Key, Press.Modifiers);
        EXPECT_EQ(ShownFrame(Chart), Press.Frame);
        EXPECT_EQ(Form->Notice()->FullText().toStdString(), Press.Notice);
        if (!Press.Painted.empty()) {
            EXPECT_EQ(Shown.Frames, Press.Painted);
        }
    }

    // Whether the next key is due at this wait.
    [[nodiscard]] bool Due(const TPress& Press) const
    {
        const TRunPlayer& Player = Form->Player();
        const TPlayback& Playback = Player.Playback();
        const bool Playing = Playback.Mode() == TPlayback::TMode::Playing;
        switch (Press.When) {
        case TWhen::Live:
            return Playing && Playback.Live() && Playback.Shown() == Press.At;
        case TWhen::Replay:
            return Playing && Player.Replaying() && Playback.Shown() == Press.At;
        case TWhen::Paused:
            return Playback.Waiting();
        case TWhen::Idle:
            return false;
        }
        return false;
    }
};

TEST_P(TRunAtOwnPace, EachKeyShowsItsFrameAndTellsIt)
{
    const TSequence& Sequence = GetParam();
    if (Sequence.FramesNotKept)
        Form->Player().SetAvailableMemory([] { return std::uint64_t{1}; });
    std::deque<std::size_t> Left;
    for (std::size_t K = 0; K < Sequence.Presses.size(); ++K)
        Left.push_back(K);
    int IdleWaits = 0;
    Frames->OnWait = [&] {
        if (!Left.empty() && Due(Sequence.Presses[Left.front()])) {
            const std::size_t K = Left.front();
            Left.pop_front();
            PressAndCheck(Sequence.Presses[K], K);
        } else if (Form->Player().Playback().Waiting() && ++IdleWaits > 100) {
            // A paused run the table never resumes would wait for ever.
            ADD_FAILURE() << "still paused, with no key left for it";
            Form->Player().Interrupt();
        }
    };
    if (Sequence.Run) {
        ClickStart(*Form);
        EXPECT_EQ(FrameNumber, FrameCount + 1);
    }
    while (!Left.empty() && Sequence.Presses[Left.front()].When == TWhen::Idle) {
        const std::size_t K = Left.front();
        Left.pop_front();
        PressAndCheck(Sequence.Presses[K], K);
    }
    EXPECT_TRUE(Left.empty()) << Left.size() << " keys never came due";
    EXPECT_EQ(Form->Player().Playback().Mode(), TPlayback::TMode::Stopped);
}

INSTANTIATE_TEST_SUITE_P(Keys, TRunAtOwnPace, ::testing::ValuesIn(Sequences),
                         [](const auto& Info) { return std::string(Info.param.Name); });

class TPausedRun : public TFormTest {
protected:
    // Pauses the run at frame Frame, then runs Action at its first wait while paused.
    void PauseAt(std::int32_t Frame, std::function<void()> Action)
    {
        Frames->OnWait = [this, Frame, Action = std::move(Action), Paused = false,
                          Done = false]() mutable {
            const TPlayback& Playback = Form->Player().Playback();
            if (!Paused && Playback.Live() && Playback.Shown() == Frame) {
                Paused = true;
                Press(Qt::Key_Space);
            } else if (Paused && !Done && Playback.Waiting()) {
                Done = true;
                Action();
            }
        };
    }
    void Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
    {
        Form->Chart1->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(Form->Chart1, Key, Modifiers);
    }
};

TEST_F(TPausedRun, ASizeTypedWhilePausedIsUsedByTheNextFrameAndStepsShowEachAtItsOwn)
{
    PauseAt(5, [this] {
        TypeSize(*Form->SpinEdit1, "42");
        ClickStart(*Form); // ignored, as during the run
        Press(Qt::Key_Space);
    });
    ClickStart(*Form);
    ASSERT_EQ(FrameNumber, FrameCount + 1);

    // Stepped through after the run, each frame is the very one the run drew.
    TChart& Chart = *Form->Chart1;
    Press(Qt::Key_Home, Qt::ControlModifier);
    for (std::int32_t Frame = 1; Frame <= FrameCount; ++Frame) {
        SCOPED_TRACE(Frame);
        EXPECT_EQ(Chart.SeriesList().Count(), Frame <= 5 ? 20 : 42);
        EXPECT_EQ(ShownFrame(Chart), Frame);
        Press(Qt::Key_Period);
    }
}

// The data cursor stepped through the frames of a run whose size the user changed as it drew:
// 20, then 0 (frames without a point), 8, 30 and 0 again. Each step tells the frame and what
// the cursor finds there, also nothing, and the cursor goes on where there are points again.
TEST_F(TPausedRun, TheDataCursorStepsThroughFramesOfEverySizeAlsoEmptyOnes)
{
    struct TTyped {
        std::int32_t After; // typed while the run shows this frame
        const char* Size;
    };
    const TTyped Typed[] = {{5, "0"}, {10, "8"}, {15, "30"}, {25, "0"}};
    std::size_t Next = 0;
    Frames->OnWait = [&] {
        const TPlayback& Playback = Form->Player().Playback();
        if (Next < std::size(Typed) && Playback.Live() && Playback.Shown() == Typed[Next].After)
            TypeSize(*Form->SpinEdit1, Typed[Next++].Size);
    };
    // Return in the size field starts the run; the sizes are typed while it draws.
    TypeSize(*Form->SpinEdit1, "20");
    QTest::keyClick(Form->SpinEdit1, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([] { return FrameNumber == FrameCount + 1; }));
    ASSERT_EQ(Next, std::size(Typed));
    Frames->OnWait = {};

    // Tab, Tab: Start, then the chart.
    for (int Tab = 0; Tab < 2; ++Tab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    TChart& Chart = *Form->Chart1;
    ASSERT_EQ(QApplication::focusWidget(), &Chart);

    struct TCursorKey {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        std::int32_t Frame; // shown afterwards
        int Series;         // on the chart then
        const char* Notice;
    };
    const TCursorKey Keys[] = {
        {Qt::Key_Home, Ctrl, 1, 20, "Frame 1 of 30."},
        {Qt::Key_Return, None, 1, 20, "0.40, highest, Series 10, X 9"},
        {Qt::Key_End, Ctrl, 30, 0, "Frame 30. No points here."},
        {Qt::Key_Right, None, 30, 0, "No points to explore."},
        {Qt::Key_Comma, None, 29, 0, "Frame 29. No points here."},
        {Qt::Key_S, None, 29, 0, "No points here."},
        {Qt::Key_End, Ctrl, 30, 0, "Frame 30. No points here."},
        {Qt::Key_Comma, None, 29, 0, "Frame 29. No points here."},
        {Qt::Key_Comma, None, 28, 0, "Frame 28. No points here."},
        {Qt::Key_Comma, None, 27, 0, "Frame 27. No points here."},
        {Qt::Key_Comma, None, 26, 0, "Frame 26. No points here."},
        // The point it was put on, in a larger frame, told with where it is.
        {Qt::Key_Comma, None, 25, 30, "Frame 25, 6.05, Series 10, X 9"},
        // Where it was last told: the frame and the value alone.
        {Qt::Key_Home, Ctrl, 1, 20, "Frame 1, 0.40, highest"},
        {Qt::Key_Period, None, 2, 20, "Frame 2, 0.80, highest"},
        {Qt::Key_Period, None, 3, 20, "Frame 3, 1.20, highest"},
        {Qt::Key_Period, None, 4, 20, "Frame 4, 1.60, highest"},
        {Qt::Key_Period, None, 5, 20, "Frame 5, 1.99, highest"},
        {Qt::Key_Period, None, 6, 0, "Frame 6. No points here."},
        {Qt::Key_Period, None, 7, 0, "Frame 7. No points here."},
        {Qt::Key_Period, None, 8, 0, "Frame 8. No points here."},
        {Qt::Key_Period, None, 9, 0, "Frame 9. No points here."},
        {Qt::Key_Period, None, 10, 0, "Frame 10. No points here."},
        // A smaller frame: the nearest point it has.
        {Qt::Key_Period, None, 11, 8, "Frame 11, 3.19, lowest, Series 8, X 7"},
        {Qt::Key_Comma, None, 10, 0, "Frame 10. No points here."},
        {Qt::Key_Period, None, 11, 8, "Frame 11, 3.19, lowest, Series 8, X 7"},
        // A move there starts from where the cursor stands, and that point is kept.
        {Qt::Key_Left, None, 11, 8, "3.42, Series 8, X 6"},
        {Qt::Key_Period, None, 12, 8, "Frame 12, 3.73"},
        {Qt::Key_Period, None, 13, 8, "Frame 13, 4.04"},
        {Qt::Key_Period, None, 14, 8, "Frame 14, 4.35"},
        {Qt::Key_Period, None, 15, 8, "Frame 15, 4.66"},
        {Qt::Key_Period, None, 16, 30, "Frame 16, 2.06"},
        {Qt::Key_Escape, None, 16, 30, "Exploring ended."},
    };
    for (std::size_t K = 0; K < std::size(Keys); ++K) {
        const TCursorKey& Key = Keys[K];
        SCOPED_TRACE("key " + std::to_string(K + 1));
        QTest::keyClick(&Chart, Key.Key, Key.Modifiers);
        EXPECT_EQ(Form->Player().Playback().Shown(), Key.Frame);
        EXPECT_EQ(Chart.SeriesList().Count(), Key.Series);
        EXPECT_EQ(Form->Notice()->FullText().toStdString(), Key.Notice);
        EXPECT_EQ(Chart.Explorer().Exploring(), K > 0 && K + 1 < std::size(Keys));
    }
}

TEST_F(TPausedRun, CloseWhilePausedLetsTheRunEndThenTheWindowCloses)
{
    QSignalSpy Clicks(Form->Button2, &QPushButton::clicked);
    bool ShownAfterClose = false;
    PauseAt(10, [&] {
        Form->windowHandle()->close();
        ShownAfterClose = Form->isVisible();
    });
    ClickStart(*Form);

    EXPECT_TRUE(ShownAfterClose) << "the window stays while the run goes on";
    EXPECT_EQ(Clicks.count(), 1);
    EXPECT_EQ(FrameNumber, FrameCount + 1);
    EXPECT_EQ(Form->Player().Playback().Recording().Count(), FrameCount);
    EXPECT_FALSE(Form->isVisible()) << "closed once the last frame was drawn";
}

TEST_F(TPausedRun, CloseDuringAReplayEndsItThenTheWindowCloses)
{
    ClickStart(*Form);
    Frames->OnWait = [this, Done = false]() mutable {
        if (!Done && Form->Player().Replaying() && Form->Player().Playback().Shown() == 10) {
            Done = true;
            Form->windowHandle()->close();
        }
    };
    Press(Qt::Key_Space);

    EXPECT_EQ(ShownFrame(*Form->Chart1), 10) << "the replay ended where it was";
    EXPECT_FALSE(Form->isVisible());
}

} // namespace
