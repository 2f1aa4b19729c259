// SPDX-License-Identifier: GPL-3.0-or-later
// The real window under a long seeded stream of what a user can do to it: Start (also while a
// run draws), the size control's arrows and keys, typed and pasted sizes of every kind, focus
// changes, and a close at the end. After every action the animation state must be one a run
// can leave behind, every failure must end in the error box with one of the program's
// messages, and Start must still draw thirty frames at the end.
//
// Replay: GAUSSBELL_SOAK_SEED picks the stream, GAUSSBELL_SOAK_ACTIONS its length.
#include "spin_hit.h"
#include "window_probe.h"

#include "error_box_watcher.h"

#include "tapplication.h"
#include "tchart.h"
#include "tform1.h"
#include "tspinedit.h"
#include "unit1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::uint64_t DefaultSeed = 20261215;
// About 20 s in the optimised build, 10 s under the sanitizers, where everything is slower.
constexpr int DefaultActions = UnderAddressSanitizer ? 150 : 4000;
// A stream that runs slower than expected stops here rather than stall the suite.
constexpr qint64 TimeCapMs = 90'000;

// Sizes a user may type or paste. Those a frame can hold stay small enough to keep runs fast;
// the others are far beyond memory, so the frame refuses them before allocating.
const std::vector<QString> SizeTexts = {
    "2000000000", "2147483647", "$7FFFFFFF", "99999999999", "-3",        "-$14", "0",   "-0",
    "1",          "+5",         "$64",       "0x14",        "$FFFFFFFF", "abc",  "1.5", "",
    "   ",        " 42",        "-",         "$",           "20",        "21",   "100", "250",
};

enum class TAction { Start, UpArrow, DownArrow, UpKey, DownKey, Type, Paste, ClickChart, Tab };

// Weighted: Start most often between runs, editing the size most often during one.
constexpr std::array<TAction, 12> IdleActions = {
    TAction::Start,     TAction::Start, TAction::Start,      TAction::UpArrow,
    TAction::DownArrow, TAction::UpKey, TAction::DownKey,    TAction::Type,
    TAction::Paste,     TAction::Paste, TAction::ClickChart, TAction::Tab,
};
constexpr std::array<TAction, 11> RunActions = {
    TAction::Start,   TAction::UpArrow,    TAction::DownArrow, TAction::UpKey,
    TAction::DownKey, TAction::Type,       TAction::Type,      TAction::Paste,
    TAction::Paste,   TAction::ClickChart, TAction::Tab,
};

[[nodiscard]] std::uint64_t EnvironmentNumber(const char* Name, std::uint64_t Default)
{
    bool Ok = false;
    const qulonglong Value = qEnvironmentVariable(Name).toULongLong(&Ok, 0);
    return Ok ? Value : Default;
}

[[nodiscard]] std::string Quoted(const QString& Text)
{
    return '"' + Text.toStdString() + '"';
}

class TSoak {
public:
    TSoak(TForm1& Form, std::uint64_t Seed, int Actions)
        : m_form(Form), m_random(Seed), m_actionLimit(Actions),
          m_recorder(*Form.Chart1, [this](std::int32_t Frame) { OnFrame(Frame); })
    {
    }

    // Runs the stream; false at the first broken invariant.
    bool Run()
    {
        QElapsedTimer Clock;
        Clock.start();
        while (m_failure.empty() && m_actions < m_actionLimit && Clock.elapsed() < TimeCapMs) {
            const TAction Action = IdleActions[m_random() % IdleActions.size()];
            if (Action == TAction::Start) {
                StartRun();
            } else {
                Note("idle", Perform(Action));
                CheckIdle();
            }
        }
        m_elapsedMs = Clock.elapsed();
        return m_failure.empty();
    }

    [[nodiscard]] const std::string& Failure() const { return m_failure; }
    [[nodiscard]] std::string Log() const
    {
        std::ostringstream Out;
        for (std::size_t K = 0; K < m_log.size(); ++K)
            Out << "  #" << K + 1 << ' ' << m_log[K] << '\n';
        return Out.str();
    }
    [[nodiscard]] std::string Summary() const
    {
        std::ostringstream Out;
        Out << m_actions << " actions (" << m_actionsDuringRuns << " during runs), " << m_runs
            << " runs (" << m_completedRuns << " completed, " << m_rangeErrors << " range errors, "
            << m_outOfMemory << " out of memory), " << m_frames << " frames, " << m_elapsedMs
            << " ms";
        return Out.str();
    }
    [[nodiscard]] int Actions() const { return m_actions; }

private:
    void Note(const std::string& Where, const std::string& What)
    {
        ++m_actions;
        m_log.push_back(Where + ": " + What);
    }

    void Fail(const std::string& What)
    {
        if (m_failure.empty())
            m_failure = "after action #" + std::to_string(m_log.size()) + ": " + What;
    }

    void Expect(const std::string& Mismatch, const char* Context)
    {
        if (!Mismatch.empty())
            Fail(std::string(Context) + ": " + Mismatch);
    }

    std::string Perform(TAction Action)
    {
        TSpinEdit& Size = *m_form.SpinEdit1;
        switch (Action) {
        case TAction::Start:
            ClickStart(m_form);
            return "click Start";
        case TAction::UpArrow:
        case TAction::DownArrow: {
            const bool Up = Action == TAction::UpArrow;
            const QRect Arrow =
                SpinPartRect(Size, Up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown);
            QTest::mouseClick(&Size, Qt::LeftButton, {}, Arrow.center());
            return Up ? "click the up arrow" : "click the down arrow";
        }
        case TAction::UpKey:
        case TAction::DownKey: {
            // Keys go where the focus is, as they would for the user.
            QWidget* Focus = QApplication::focusWidget();
            const bool Up = Action == TAction::UpKey;
            QTest::keyClick(Focus ? Focus : &m_form, Up ? Qt::Key_Up : Qt::Key_Down);
            return Up ? "press Up" : "press Down";
        }
        case TAction::Type:
        case TAction::Paste: {
            const QString& Text = SizeTexts[m_random() % SizeTexts.size()];
            if (Action == TAction::Type)
                TypeSize(Size, Text);
            else
                PasteSize(Size, Text);
            return (Action == TAction::Type ? "type " : "paste ") + Quoted(Text) +
                   " (field shows " + Quoted(Size.text()) + ")";
        }
        case TAction::ClickChart:
            QTest::mouseClick(m_form.Chart1, Qt::LeftButton);
            return "click the chart";
        case TAction::Tab: {
            QWidget* Focus = QApplication::focusWidget();
            QTest::keyClick(Focus ? Focus : &m_form, Qt::Key_Tab);
            return "press Tab";
        }
        }
        return {};
    }

    void StartRun()
    {
        Note("idle", "click Start (field shows " + Quoted(m_form.SpinEdit1->text()) + ")");
        ++m_runs;
        const std::size_t BoxesBefore = m_boxes.Seen().size();
        m_lastFrameSeen = 0;
        m_inRun = true;
        m_recorder.During([this] { ClickStart(m_form); });
        m_inRun = false;
        if (!m_failure.empty())
            return;

        if (FrameNumber < 0 || FrameNumber > FrameCount + 1)
            Fail("FrameNumber " + std::to_string(FrameNumber) + " after the run");
        const std::size_t Boxes = m_boxes.Seen().size() - BoxesBefore;
        if (Boxes == 0) {
            CheckCompletedRun();
            return;
        }
        if (Boxes > 1)
            Fail(std::to_string(Boxes) + " error boxes for one run");
        CheckFailedRun(m_boxes.Seen().back());
        if (!ActivateWindow(m_form))
            Fail("the window could not be activated after the error box");
    }

    void CheckCompletedRun()
    {
        ++m_completedRuns;
        if (FrameNumber != FrameCount + 1 || m_lastFrameSeen != FrameCount)
            Fail("a run without error ended at FrameNumber " + std::to_string(FrameNumber) +
                 " after painting frame " + std::to_string(m_lastFrameSeen));
        Expect(GridMismatch(GridSize, FrameCount), "after the run");
        Expect(ChartMismatch(*m_form.Chart1), "after the run");
        m_chartEmpty = false;
    }

    void CheckFailedRun(const TErrorBoxWatcher::TSeenBox& Box)
    {
        // The frame that failed read its size after the last painted frame's events.
        if (FrameNumber != m_lastFrameSeen + 1 || GridSize != m_expectedSize)
            Fail("the run failed in frame " + std::to_string(FrameNumber) + " with size " +
                 std::to_string(GridSize) + " after frame " + std::to_string(m_lastFrameSeen) +
                 " left the field reading " + std::to_string(m_expectedSize));
        const QString Expected = GridSize < 0 ? "Range check error." : "Out of memory.";
        if (Box.Text != Expected || Box.Caption != TApplication::Instance()->Title() ||
            Box.Icon != QMessageBox::Critical || Box.Buttons != QMessageBox::Ok)
            Fail("error box \"" + Box.Caption.toStdString() + "\": " + Quoted(Box.Text) +
                 " for size " + std::to_string(GridSize));
        (GridSize < 0 ? m_rangeErrors : m_outOfMemory) += 1;
        // The failed frame emptied the list before it failed, and built no grid.
        if (m_form.Chart1->SeriesList().Count() != 0 || m_form.Chart1->OwnedSeriesCount() != 0)
            Fail("the failed frame left " + std::to_string(m_form.Chart1->SeriesList().Count()) +
                 " series on the chart");
        Expect(GridMismatch(m_lastGood.Size, m_lastGood.Frame), "after the failed frame");
        m_chartEmpty = true;
    }

    // Nothing done between runs changes what the last run left.
    void CheckIdle()
    {
        if (QApplication::activeModalWidget())
            Fail("a modal window is open between runs");
        if (FrameNumber < 0 || FrameNumber > FrameCount + 1)
            Fail("FrameNumber " + std::to_string(FrameNumber) + " between runs");
        Expect(GridMismatch(m_lastGood.Size, m_lastGood.Frame), "between runs");
        if (m_chartEmpty && m_form.Chart1->OwnedSeriesCount() != 0)
            Fail("the chart holds series after a failed run");
        else if (!m_chartEmpty)
            Expect(ChartMismatch(*m_form.Chart1), "between runs");
    }

    // A frame has been drawn whole: check it, and maybe act before the next one.
    void OnFrame(std::int32_t Frame)
    {
        ++m_frames;
        if (Frame != m_lastFrameSeen + 1)
            Fail("frame " + std::to_string(m_lastFrameSeen + 1) + " was never painted");
        else if (GridSize != m_expectedSize && Frame > 1)
            Fail("frame " + std::to_string(Frame) + " drew size " + std::to_string(GridSize) +
                 " while the field read " + std::to_string(m_expectedSize));
        CheckFrame(Frame, "frame painted");
        m_lastFrameSeen = Frame;
        m_lastGood = {GridSize, Frame};
        m_expectedSize = m_form.SpinEdit1->Value();
        if (!m_failure.empty() || m_actions >= m_actionLimit || m_random() % 3 != 0)
            return;
        // Not from inside the paint: the action runs with the frame's other pending events.
        const TAction Action = RunActions[m_random() % RunActions.size()];
        QTimer::singleShot(0, &m_context, [this, Action] { ActDuringRun(Action); });
    }

    void ActDuringRun(TAction Action)
    {
        // A run that ended before the action got its turn has nothing left to act in.
        if (!m_inRun || FrameNumber < 1 || FrameNumber > FrameCount ||
            QApplication::activeModalWidget())
            return;
        const std::int32_t Frame = FrameNumber;
        Note("frame " + std::to_string(Frame), Perform(Action));
        ++m_actionsDuringRuns;
        CheckFrame(Frame, "action during the run");
        // The next frame reads what the action left, unless that frame has already begun.
        if (Frame == m_lastFrameSeen)
            m_expectedSize = m_form.SpinEdit1->Value();
    }

    void CheckFrame(std::int32_t Frame, const char* Context)
    {
        if (FrameNumber != Frame)
            Fail(std::string(Context) + ": FrameNumber " + std::to_string(FrameNumber) +
                 " in frame " + std::to_string(Frame));
        Expect(GridMismatch(GridSize, Frame), Context);
        Expect(ChartMismatch(*m_form.Chart1), Context);
    }

    struct TFrameDrawn {
        std::int32_t Size = 0;
        std::int32_t Frame = 0;
    };

    TForm1& m_form;
    std::mt19937_64 m_random;
    int m_actionLimit;
    TPaintRecorder m_recorder;
    TErrorBoxWatcher m_boxes;
    QObject m_context; // ends the posted actions with the soak

    std::vector<std::string> m_log;
    std::string m_failure;
    bool m_inRun = false;
    std::int32_t m_lastFrameSeen = 0;
    std::int32_t m_expectedSize = 0;
    // The last frame whose grid was built: a failed frame leaves Grid as that one made it.
    TFrameDrawn m_lastGood;
    bool m_chartEmpty = true;

    int m_actions = 0;
    int m_actionsDuringRuns = 0;
    int m_runs = 0;
    int m_completedRuns = 0;
    int m_rangeErrors = 0;
    int m_outOfMemory = 0;
    int m_frames = 0;
    qint64 m_elapsedMs = 0;
};

TEST(Soak, RandomUserActionsNeverBreakTheWindow)
{
    const std::uint64_t Seed = EnvironmentNumber("GAUSSBELL_SOAK_SEED", DefaultSeed);
    const int Actions = int(EnvironmentNumber("GAUSSBELL_SOAK_ACTIONS", DefaultActions));
    std::cout << "soak seed " << Seed << ", up to " << Actions << " actions" << std::endl;
    RecordProperty("seed", std::to_string(Seed));

    ASSERT_TRUE(OpenMainForm());

    {
        TSoak Soak(*Form1, Seed, Actions);
        const bool Held = Soak.Run();
        std::cout << "soak: " << Soak.Summary() << std::endl;
        RecordProperty("actions", Soak.Actions());
        EXPECT_TRUE(Held) << Soak.Failure() << "\nReplay with GAUSSBELL_SOAK_SEED=" << Seed
                          << " GAUSSBELL_SOAK_ACTIONS=" << Soak.Actions() << "; actions:\n"
                          << Soak.Log();
    }

    // However the stream ended, Start at size 20 draws thirty whole frames.
    ASSERT_TRUE(ActivateWindow(*Form1));
    TypeSize(*Form1->SpinEdit1, "20");
    TErrorBoxWatcher Boxes;
    EXPECT_EQ(RunAnimationOf(*Form1).SeriesPerFrame, std::vector<int>(FrameCount, 20));
    EXPECT_TRUE(Boxes.Seen().empty());
    EXPECT_EQ(FrameNumber, FrameCount + 1);
    EXPECT_EQ(GridMismatch(20, FrameCount), "");
    EXPECT_EQ(ChartMismatch(*Form1->Chart1), "");

    // Closing the window ends the message loop, and the program ends as main() ends it.
    QTimer::singleShot(0, Form1, [] { Form1->windowHandle()->close(); });
    QTimer Watchdog;
    Watchdog.setSingleShot(true);
    QObject::connect(&Watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    Watchdog.start(30'000);
    EXPECT_EQ(TApplication::Instance()->Run(), 0) << "closing the window must end the loop";
    EXPECT_FALSE(Form1->isVisible());
    CloseMainForm();
    EXPECT_EQ(Form1, nullptr);
}

} // namespace
