// SPDX-License-Identifier: GPL-3.0-or-later
#include "error_box_watcher.h"
#include "form_fixture.h"
#include "spin_hit.h"
#include "window_probe.h"

#include "bell_animation.h"
#include "tapplication.h"
#include "tchart.h"
#include "tlineseries.h"
#include "tspinedit.h"

#include <QApplication>
#include <QObject>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Runs Action once from the event queue: the first step of a run that handles pending
// events runs it. Frame is the frame it ran in.
class TDuringRun {
public:
    // The zero-delay timer waits for events to be handled, so Action does not run inside the
    // constructor. The object must therefore exist before the run starts. m_context is the timer's
    // receiver: if this object goes away before the timer fires, Qt drops the call and the
    // captured this is not used.
    explicit TDuringRun(std::function<void()> Action)
    {
        QTimer::singleShot(0, &m_context, [this, Action = std::move(Action)] {
            // Read before Action, because Action may start, end or resize something that changes
            // FrameNumber. Frame thus holds the frame in progress when the event was handled.
            Frame = FrameNumber;
            Action();
        });
    }
    // Stays 0 until Action has run. The tests' check for at least 1 therefore fails both when
    // Action did not run and when it ran before the first frame of a fresh form.
    std::int32_t Frame = 0;

private:
    QObject m_context;
};

// Stops a message loop that has not ended by itself, so no test can hang.
class TWatchdog {
public:
    // The timer needs a running event loop to fire, so it can end a loop started by
    // QApplication::exec() but not code that blocks without handling events. The limit is 30000
    // ms.
    TWatchdog()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            Fired = true;
            // Makes exec() return 1, so a test that expects 0 fails by the exit code as well as by
            // Fired.
            QCoreApplication::exit(1);
        });
        m_timer.start(30000);
    }
    bool Fired = false;

private:
    QTimer m_timer;
};

// Points of the chart's series that differ from the last frame of a run at size N: N series
// of N red points, row i of the grid at amplitude FrameCount in series i, X counting from 0.
int PointsUnlikeLastFrame(const TChart& Chart, std::int32_t N)
{
    // A wrong number of series gives -1, which cannot be mistaken for the 0 of a full match.
    if (Chart.SeriesList().Count() != N)
        return -1;
    TGrid Expected;
    // The expected grid comes from the program's own BuildFrameGrid. The comparison thus shows
    // that the chart holds what the grid holds, not that the grid's numbers are right.
    BuildFrameGrid(Expected, N, FrameCount);
    int Unlike = 0;
    for (int I = 0; I < N; ++I) {
        const TLineSeries& Series = *Chart.SeriesList()[I];
        // A series of the wrong length or with another parent counts as one difference and is
        // skipped, so the inner loop does not read points past its end.
        if (Series.Count() != N || Series.ParentChart() != &Chart.Model()) {
            ++Unlike;
            continue;
        }
        for (int J = 0; J < N; ++J) {
            // Values are compared exactly, with no tolerance. At N = 20 with sound series the
            // result can run from 0 to 400, one for each point that differs.
            const bool Same = Series.XValue(J) == J && Series.YValue(J) == Expected[I][J] &&
                              Series.ValueColor(J) == clRed && Series.Label(J).isEmpty();
            Unlike += Same ? 0 : 1;
        }
    }
    return Unlike;
}

class TStartRun : public TFormTest {
protected:
    // The :: is needed here and in TypeSize: the member hides the free function of the same name,
    // and without it the call would not reach that function.
    void ClickStart() { ::ClickStart(*Form); }
    void TypeSize(const QString& Text) { ::TypeSize(*Form->SpinEdit1, Text); }
};

// How Start's handling is reached: by a click on the button, or by a call of the handler
// as code other than the button makes it (the benchmark does).
enum class TStartWay { Click, Call };

// The direct call goes past the button, so it emits no clicked signal. The nested start test
// relies on this when it counts signals.
void Start(TForm1& Form, TStartWay Way)
{
    if (Way == TStartWay::Click)
        ClickStart(Form);
    else
        Form.Button2Click();
}

struct TNestedStart {
    const char* Name;
    TStartWay Run;    // how the run is started
    TStartWay During; // how Start is reached again while it runs
};

// GoogleTest finds PrintTo through the namespace of its argument, so both overloads must stay in
// the namespace of their types. They make failure messages show a readable parameter.
void PrintTo(TStartWay Way, std::ostream* Out)
{
    *Out << (Way == TStartWay::Click ? "clicked" : "called");
}
void PrintTo(const TNestedStart& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TStartDuringTheRun : public TStartRun, public ::testing::WithParamInterface<TNestedStart> {};

class TCloseDuringTheRun : public TStartRun, public ::testing::WithParamInterface<TStartWay> {};

TEST_F(TStartRun, ThirtyFramesEachPaintedThenTheLastOneStays)
{
    // Must be in place before the click: the whole run takes place inside ClickStart, and frames
    // painted before the recorder exists would be missed.
    TPaintRecorder Recorder(*Form->Chart1);
    ClickStart();

    EXPECT_EQ(Recorder.PaintedFrames(), FramesOneToThirty());
    for (std::int32_t Frame = 1; Frame <= FrameCount; ++Frame)
        EXPECT_EQ(Recorder.SeriesShownIn(Frame), 20) << "frame " << Frame;
    // A complete run leaves FrameNumber one past the last frame, 31 after 30 frames. The tests
    // below use this to tell a complete run from one that stopped early.
    EXPECT_EQ(FrameNumber, FrameCount + 1);
    EXPECT_EQ(GridSize, 20);
    EXPECT_EQ(Grid.size(), 20u);
    EXPECT_EQ(PointsUnlikeLastFrame(*Form->Chart1, 20), 0);
}

TEST_F(TStartRun, SizeTypedBeforeStartIsBroughtIntoRange)
{
    struct TCase {
        const char* Name;
        QString Typed;
        QString Shown;
        std::int32_t Used;
    };
    // The cases share one form, so each replaces the text the case before left. They put the
    // limits at 20 and 100: 5 becomes 20 and 150 becomes 100. The cleared field is the case where
    // the shown text and the size used differ.
    const std::vector<TCase> Cases = {
        {"below the range", "5", "20", 20},
        {"above the range", "150", "100", 100},
        {"within the range", "42", "42", 42},
        {"cleared text stays empty and reads as the minimum", "", "", 20},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TypeSize(Case.Typed);
        ClickStart();
        EXPECT_EQ(Form->SpinEdit1->text(), Case.Shown);
        EXPECT_EQ(GridSize, Case.Used);
        EXPECT_EQ(PointsUnlikeLastFrame(*Form->Chart1, Case.Used), 0);
    }
}

TEST_F(TStartRun, SizeSteppedDuringTheRunTakesEffectAtTheNextFrame)
{
    struct TStep {
        const char* Name;
        std::function<void(TSpinEdit&)> StepUp;
    };
    const std::vector<TStep> Steps = {
        {"Up key",
         [](TSpinEdit& Spin) {
             QTest::mouseClick(&Spin, Qt::LeftButton);
             QTest::keyClick(&Spin, Qt::Key_Up);
         }},
        {"up arrow clicked",
         [](TSpinEdit& Spin) {
             QTest::mouseClick(&Spin, Qt::LeftButton, Qt::NoModifier,
                               SpinPartRect(Spin, QStyle::SC_SpinBoxUp).center());
         }},
    };
    // The second way starts from the size the first one left. With the form's initial 20, the Up
    // key gives 21 and the arrow click then gives 22, which is why Before is read anew in each
    // pass.
    for (const TStep& Step : Steps) {
        SCOPED_TRACE(Step.Name);
        const std::int32_t Before = Form->SpinEdit1->Value();
        TPaintRecorder Recorder(*Form->Chart1);
        const TDuringRun StepUp([&] { Step.StepUp(*Form->SpinEdit1); });
        ClickStart();

        ASSERT_GE(StepUp.Frame, 1);
        // A step in the last frame would have no later frame to show its effect. The bound also
        // rejects a FrameNumber of 31 left over from the previous pass.
        ASSERT_LT(StepUp.Frame, FrameCount);
        EXPECT_EQ(Form->SpinEdit1->text(), QString::number(Before + 1));
        // The frame in which the step happens was already drawn at the old size. If the step comes
        // in frame 1 with Before = 20, frame 1 shows 20 series and frames 2 to 30 show 21.
        for (std::int32_t Frame = 1; Frame <= FrameCount; ++Frame)
            EXPECT_EQ(Recorder.SeriesShownIn(Frame), Frame <= StepUp.Frame ? Before : Before + 1)
                << "frame " << Frame;
        EXPECT_EQ(PointsUnlikeLastFrame(*Form->Chart1, Before + 1), 0);
    }
}

TEST_F(TStartRun, ZeroTypedDuringTheRunGivesFramesWithoutSeries)
{
    TPaintRecorder Recorder(*Form->Chart1);
    // The focus stays in the field while the run goes on, so the 0 is not raised to the minimum of
    // 20 as it is when Start is clicked after typing. The next frame is drawn with the 0 itself.
    const TDuringRun TypeZero([this] { TypeSize("0"); });
    ClickStart();

    ASSERT_GE(TypeZero.Frame, 1);
    ASSERT_LT(TypeZero.Frame, FrameCount);
    EXPECT_EQ(Recorder.SeriesShownIn(TypeZero.Frame), 20);
    EXPECT_EQ(Recorder.SeriesShownIn(TypeZero.Frame + 1), 0);
    EXPECT_EQ(Recorder.SeriesShownIn(FrameCount), 0);
    // Zero is a valid size for a frame, not an error: the run still goes through to its end, with
    // an empty chart.
    EXPECT_EQ(FrameNumber, FrameCount + 1);
    EXPECT_EQ(Form->Chart1->SeriesList().Count(), 0);
}

struct TRunError {
    const char* Name;
    std::function<void(TForm1&)> Enter;
    QString Text;
};

TEST_F(TStartRun, ErrorDuringTheRunIsReportedAndTheWindowStillWorks)
{
    const std::vector<TRunError> Errors = {
        {"negative size typed", [](TForm1& Form) { ::TypeSize(*Form.SpinEdit1, "-3"); },
         "Range check error."},
        {"size beyond memory pasted",
         [](TForm1& Form) { PasteSize(*Form.SpinEdit1, "2000000000"); }, "Out of memory."},
    };
    for (const TRunError& Error : Errors) {
        SCOPED_TRACE(Error.Name);
        // The watcher must exist before the click, because the box comes up while ClickStart is
        // still running.
        TErrorBoxWatcher Watcher;
        const TDuringRun Enter([&] { Error.Enter(*Form); });
        ClickStart();

        ASSERT_GE(Enter.Frame, 1);
        ASSERT_LT(Enter.Frame, FrameCount);
        ASSERT_EQ(Watcher.Seen().size(), 1u);
        const TErrorBoxWatcher::TSeenBox& Box = Watcher.Seen().front();
        EXPECT_EQ(Box.Text, Error.Text);
        EXPECT_EQ(Box.Caption, TApplication::Instance()->Title());
        EXPECT_EQ(Box.Icon, QMessageBox::Critical);
        EXPECT_EQ(Box.Buttons, QMessageBox::Ok);
        // The bad size is read when the next frame begins, and the error leaves the counter there.
        // Entered in frame 1, it ends the run with FrameNumber at 2 instead of 31.
        EXPECT_EQ(FrameNumber, Enter.Frame + 1) << "the run ends at the next frame";
        EXPECT_EQ(Form->Chart1->SeriesList().Count(), 0) << "the chart is left empty";

        // Start works again; leaving the field brings its text into range. (The offscreen
        // platform has no window manager to hand the activation back from the box.)
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        ClickStart();
        EXPECT_EQ(FrameNumber, FrameCount + 1);
        EXPECT_EQ(Form->SpinEdit1->Value(), GridSize);
        EXPECT_EQ(PointsUnlikeLastFrame(*Form->Chart1, GridSize), 0);
        // Still the one box from the first run: the second start raised no further error.
        EXPECT_EQ(Watcher.Seen().size(), 1u);
    }
}

TEST_P(TStartDuringTheRun, IsIgnored)
{
    const TNestedStart& Case = GetParam();
    TPaintRecorder Recorder(*Form->Chart1);
    QSignalSpy Clicks(Form->Button2, &QPushButton::clicked);
    const TDuringRun Again([&] { Start(*Form, Case.During); });
    Start(*Form, Case.Run);

    ASSERT_GE(Again.Frame, 1);
    // The signal is expected even for a click that has no effect, so the start is ignored in the
    // handling and not by disabling the button, which would emit nothing. The four cases expect 2,
    // 1, 1 and 0 signals, in the order listed below.
    EXPECT_EQ(Clicks.count(),
              int(Case.Run == TStartWay::Click) + int(Case.During == TStartWay::Click));
    // A second run would have drawn frames 1 ... 30 in the middle of the first.
    EXPECT_EQ(Recorder.PaintedFrames(), FramesOneToThirty());
    EXPECT_EQ(FrameNumber, FrameCount + 1);
}

INSTANTIATE_TEST_SUITE_P(
    StartRun, TStartDuringTheRun,
    ::testing::Values(TNestedStart{"ClickedInAClickedRun", TStartWay::Click, TStartWay::Click},
                      TNestedStart{"CalledInAClickedRun", TStartWay::Click, TStartWay::Call},
                      TNestedStart{"ClickedInACalledRun", TStartWay::Call, TStartWay::Click},
                      TNestedStart{"CalledInACalledRun", TStartWay::Call, TStartWay::Call}),
    [](const ::testing::TestParamInfo<TNestedStart>& Info) {
        return std::string(Info.param.Name);
    });

TEST_F(TStartRun, WindowNeitherRaisesItselfNorTakesTheFocusBack)
{
    QWidget Other;
    Other.setWindowTitle("Other");
    Other.resize(120, 80);
    // Activates another window in the middle of the run, so the frames drawn after it would reveal
    // any call that brings the form back to the front.
    const TDuringRun SwitchWindow([&Other] {
        Other.show();
        Other.activateWindow();
    });
    ClickStart();

    ASSERT_GE(SwitchWindow.Frame, 1);
    EXPECT_EQ(FrameNumber, FrameCount + 1);
    EXPECT_EQ(QApplication::activeWindow(), &Other);
}

TEST_P(TCloseDuringTheRun, WaitsForTheLastFrameThenEndsTheProgram)
{
    TPaintRecorder Recorder(*Form->Chart1);
    // Queued so that the run starts inside exec(), and queued before Close so that it comes first.
    // Were the order reversed, the form would close while idle and Close.Frame would be 0.
    QTimer::singleShot(0, Form.get(), [this] { Start(*Form, GetParam()); });
    bool ShownAfterClose = false;
    const TDuringRun Close([&] {
        Form->windowHandle()->close();
        // Read straight after the close request. The form must still be visible then, since the
        // closing is put off until the run is over.
        ShownAfterClose = Form->isVisible();
    });
    const TWatchdog Watchdog;

    // Returns 0 when closing the form ends the loop and 1 when the watchdog does.
    EXPECT_EQ(QApplication::exec(), 0);

    EXPECT_FALSE(Watchdog.Fired) << "closing must end the message loop";
    ASSERT_GE(Close.Frame, 1);
    EXPECT_TRUE(ShownAfterClose);
    EXPECT_EQ(Recorder.PaintedFrames(), FramesOneToThirty());
    EXPECT_EQ(FrameNumber, FrameCount + 1);
    EXPECT_FALSE(Form->isVisible());
}

INSTANTIATE_TEST_SUITE_P(StartRun, TCloseDuringTheRun,
                         ::testing::Values(TStartWay::Click, TStartWay::Call),
                         [](const ::testing::TestParamInfo<TStartWay>& Info) {
                             return std::string(Info.param == TStartWay::Click ? "Clicked"
                                                                               : "Called");
                         });

TEST_F(TStartRun, CloseWhileIdleEndsTheProgramAtOnce)
{
    // Queued so that the form closes once exec() is running, and the loop is there to be ended.
    QTimer::singleShot(0, Form.get(), [this] { Form->windowHandle()->close(); });
    const TWatchdog Watchdog;

    EXPECT_EQ(QApplication::exec(), 0);

    EXPECT_FALSE(Watchdog.Fired);
    EXPECT_FALSE(Form->isVisible());
    // No run was started, so the counter keeps its initial 0.
    EXPECT_EQ(FrameNumber, 0);
}

} // namespace
