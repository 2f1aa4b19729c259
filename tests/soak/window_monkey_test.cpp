// SPDX-License-Identifier: GPL-3.0-or-later
// The window under a seeded stream of what a user does with a run's frames: sizes typed (0 and
// sizes below the field's range too, which a run takes as typed), Start and Return, the run's
// keys (Space, the steps, the speed) and its menu's items, the data cursor's keys, saves of the
// animation, and closes. Things are also done between the frames of runs and replays, and
// between the steps of a save, with its Cancel among them. After every action nothing plays,
// waits or stays held, the data cursor stands on a point the chart shows or says there is none,
// a save has ended in its whole file (cancelled, in none), and a close has closed the window.
// No run or replay may go on inside a save, and nothing may hold the window up for HoldUpMs.
//
// Replay: GAUSSBELL_MONKEY_SEED picks the stream, GAUSSBELL_MONKEY_ACTIONS its length. A
// crash prints the same and the actions so far.
#include "spin_hit.h"
#include "window_probe.h"

#include "error_box_watcher.h"
#include "simulated_frame_source.h"

#include "bell_animation.h"
#include "run_player.h"
#include "tchart.h"
#include "tform1.h"
#include "tlineseries.h"
#include "tnotice.h"
#include "tspinedit.h"
#include "unit1.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest/QTest>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define GAUSSBELL_MONKEY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAUSSBELL_MONKEY_ASAN 1
#endif
#endif
#if defined(GAUSSBELL_MONKEY_ASAN)
#include <sanitizer/common_interface_defs.h>
#elif defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace {

constexpr std::uint64_t DefaultSeed = 20260105;
// About 10 s in the optimised build, 15 s under the sanitizers.
constexpr int DefaultActions = UnderAddressSanitizer ? 3000 : 8000;
// A stream that runs slower than expected stops here rather than stall the suite.
constexpr qint64 TimeCapMs = 40'000;
// A run, a replay or a save takes well under a second, a few under the sanitizers; an action
// in which nothing more can be done for this long is held up.
constexpr qint64 HoldUpMs = UnderAddressSanitizer ? 20'000 : 8'000;

// Sizes a user types: in the field's range, and below it (a run reads them as typed).
const std::array<const char*, 8> SizeTexts = {"20", "21", "30", "25", "0", "0", "1", "8"};

struct TChartKey {
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    const char* Name;
};

// The run's keys and the data cursor's, the first ones more often.
const TChartKey ChartKeys[] = {
    {Qt::Key_Space, Qt::NoModifier, "Space"},
    {Qt::Key_Space, Qt::NoModifier, "Space"},
    {Qt::Key_Comma, Qt::NoModifier, ","},
    {Qt::Key_Comma, Qt::NoModifier, ","},
    {Qt::Key_Period, Qt::NoModifier, "."},
    {Qt::Key_Period, Qt::NoModifier, "."},
    {Qt::Key_Home, Qt::ControlModifier, "Ctrl+Home"},
    {Qt::Key_End, Qt::ControlModifier, "Ctrl+End"},
    {Qt::Key_End, Qt::ControlModifier, "Ctrl+End"},
    {Qt::Key_BracketLeft, Qt::NoModifier, "["},
    {Qt::Key_BracketRight, Qt::NoModifier, "]"},
    {Qt::Key_Return, Qt::NoModifier, "Return"},
    {Qt::Key_Return, Qt::NoModifier, "Return"},
    {Qt::Key_Escape, Qt::NoModifier, "Escape"},
    {Qt::Key_Left, Qt::NoModifier, "Left"},
    {Qt::Key_Right, Qt::NoModifier, "Right"},
    {Qt::Key_Up, Qt::NoModifier, "Up"},
    {Qt::Key_Down, Qt::NoModifier, "Down"},
    {Qt::Key_Home, Qt::NoModifier, "Home"},
    {Qt::Key_End, Qt::NoModifier, "End"},
    {Qt::Key_PageUp, Qt::NoModifier, "Page Up"},
    {Qt::Key_PageDown, Qt::NoModifier, "Page Down"},
    {Qt::Key_P, Qt::NoModifier, "P"},
    {Qt::Key_S, Qt::NoModifier, "S"},
    {Qt::Key_G, Qt::NoModifier, "G"},
};

// The run's items in the chart's menu, as their texts read when enabled.
const std::array<const char*, 9> MenuItems = {
    "Pause",  "Previous frame", "Next frame", "First frame", "Last frame",
    "Normal", "Eighth",         "Slower",     "Faster",
};

enum class TAction { Type, Start, Return, ChartKey, MenuItem, Save, Cancel, Close };

// Weighted: between actions the run's and the cursor's keys most, a save now and then.
constexpr std::array<TAction, 20> IdleActions = {
    TAction::Type,     TAction::Type,     TAction::Type,     TAction::Start,    TAction::Start,
    TAction::Return,   TAction::ChartKey, TAction::ChartKey, TAction::ChartKey, TAction::ChartKey,
    TAction::ChartKey, TAction::ChartKey, TAction::ChartKey, TAction::ChartKey, TAction::MenuItem,
    TAction::MenuItem, TAction::Save,     TAction::Save,     TAction::Save,     TAction::Close,
};
// During a run, a replay or a save: sizes and keys most, a close rarely.
constexpr std::array<TAction, 20> BusyActions = {
    TAction::Type,     TAction::Type,     TAction::Type,     TAction::Type,     TAction::Start,
    TAction::Return,   TAction::ChartKey, TAction::ChartKey, TAction::ChartKey, TAction::ChartKey,
    TAction::ChartKey, TAction::ChartKey, TAction::ChartKey, TAction::ChartKey, TAction::MenuItem,
    TAction::MenuItem, TAction::Save,     TAction::Cancel,   TAction::Cancel,   TAction::ChartKey,
};

[[nodiscard]] std::uint64_t EnvironmentNumber(const char* Name, std::uint64_t Default)
{
    bool Ok = false;
    const qulonglong Value = qEnvironmentVariable(Name).toULongLong(&Ok, 0);
    return Ok ? Value : Default;
}

// What a crash prints: the replay line, then the actions so far, kept as texts so that the
// handler only writes them out.
std::string CrashLine;
std::string CrashLog;

#if defined(GAUSSBELL_MONKEY_ASAN)
void WriteCrashReport()
{
    std::fwrite(CrashLine.data(), 1, CrashLine.size(), stderr);
    std::fwrite(CrashLog.data(), 1, CrashLog.size(), stderr);
    std::fflush(stderr);
}
#elif defined(Q_OS_UNIX)
extern "C" void OnCrash(int Signal)
{
    // Only write(2) is safe here; the default action then ends the process as it would have.
    [[maybe_unused]] ssize_t Written = ::write(STDERR_FILENO, CrashLine.data(), CrashLine.size());
    Written = ::write(STDERR_FILENO, CrashLog.data(), CrashLog.size());
    std::signal(Signal, SIG_DFL);
    std::raise(Signal);
}
#endif

void ReportCrashes()
{
#if defined(GAUSSBELL_MONKEY_ASAN)
    // The sanitizer reports the fault and then calls this as the process dies.
    __sanitizer_set_death_callback(WriteCrashReport);
#elif defined(Q_OS_UNIX)
    for (const int Signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(Signal, OnCrash);
#endif
}

void StopReportingCrashes()
{
#if defined(GAUSSBELL_MONKEY_ASAN)
    __sanitizer_set_death_callback(nullptr);
#elif defined(Q_OS_UNIX)
    for (const int Signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(Signal, SIG_DFL);
#endif
}

class TMonkey {
public:
    TMonkey(TForm1& Form, TSimulatedFrameSource& Frames, std::uint64_t Seed, int Actions)
        : m_form(Form), m_frames(Frames), m_random(Seed), m_actionLimit(Actions)
    {
        m_replayLine = "Replay with GAUSSBELL_MONKEY_SEED=" + std::to_string(Seed) +
                       " GAUSSBELL_MONKEY_ACTIONS=";
        m_form.SetAnimationFileAsker([this](QWidget*, const QString&, const QString&,
                                            const QString&,
                                            QString* Filter) { return AskFile(*Filter); });
        m_frames.OnWait = [this] { OnWait(); };
        // The save's own steps handle events, and so let this act between them.
        QObject::connect(&m_saveSteps, &QTimer::timeout, [this] { OnSaveStep(); });
        QObject::connect(&m_watchdog, &QTimer::timeout, [this] { Watch(); });
        m_watchdog.start(100);
    }
    ~TMonkey()
    {
        m_frames.OnWait = {};
        m_form.SetAnimationFileAsker({});
    }
    TMonkey(const TMonkey&) = delete;
    TMonkey& operator=(const TMonkey&) = delete;

    // Runs the stream; false at the first broken rule.
    bool Run()
    {
        QElapsedTimer Clock;
        Clock.start();
        if (!m_folder.isValid())
            Fail("no folder for the saves");
        while (m_failure.empty() && m_actions < m_actionLimit && Clock.elapsed() < TimeCapMs) {
            const TAction Action = IdleActions[m_random() % IdleActions.size()];
            m_actionClock.start();
            ++m_depth;
            Perform(Action);
            --m_depth;
            m_actionClock.invalidate();
            AfterClose();
            CheckIdle();
        }
        m_elapsedMs = Clock.elapsed();
        return m_failure.empty();
    }

    [[nodiscard]] const std::string& Failure() const { return m_failure; }
    [[nodiscard]] int Actions() const { return m_actions; }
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
        Out << m_actions << " actions (" << m_busyActions << " during runs, replays or saves), "
            << m_starts << " starts, " << m_saves << " saves (" << m_cancelled << " cancelled), "
            << m_closes << " closes, " << m_elapsedMs << " ms";
        return Out.str();
    }

private:
    // Where the action happens, for the log.
    [[nodiscard]] std::string Where() const
    {
        const TPlayback& Playback = m_form.Player().Playback();
        const std::string Frame = std::to_string(Playback.Shown());
        if (m_saving)
            return "during a save";
        if (Playback.Live())
            return (Playback.Mode() == TPlayback::TMode::Paused ? "run paused at frame "
                                                                : "run at frame ") +
                   Frame;
        if (m_form.Player().Replaying())
            return (Playback.Mode() == TPlayback::TMode::Paused ? "replay paused at frame "
                                                                : "replay at frame ") +
                   Frame;
        return "idle at frame " + Frame;
    }

    void Note(const std::string& What)
    {
        ++m_actions;
        if (m_depth > 1)
            ++m_busyActions;
        // Each action is progress: the watchdog measures from the last one.
        m_actionClock.start();
        m_log.push_back(Where() + ": " + What);
        CrashLine = "\nThe window monkey crashed at action #" + std::to_string(m_log.size()) +
                    ". " + m_replayLine + std::to_string(m_log.size()) + "; actions:\n";
        CrashLog += "  #" + std::to_string(m_log.size()) + ' ' + m_log.back() + '\n';
    }

    void Fail(const std::string& What)
    {
        if (m_failure.empty())
            m_failure = "after action #" + std::to_string(m_log.size()) + ": " + What;
    }

    void Perform(TAction Action)
    {
        switch (Action) {
        case TAction::Type: {
            const char* Text = SizeTexts[m_random() % SizeTexts.size()];
            Note(std::string("type \"") + Text + '"');
            TypeSize(*m_form.SpinEdit1, QString::fromLatin1(Text));
            return;
        }
        case TAction::Start:
            Note("click Start");
            ++m_starts;
            ClickStart(m_form);
            return;
        case TAction::Return:
            Note("Return in the size field");
            ++m_starts;
            m_form.SpinEdit1->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(m_form.SpinEdit1, Qt::Key_Return);
            // Return presses Start once its own handling is over.
            if (m_depth == 1)
                QCoreApplication::processEvents();
            return;
        case TAction::ChartKey: {
            const TChartKey& Key = ChartKeys[m_random() % std::size(ChartKeys)];
            Note(std::string("press ") + Key.Name + " on the chart");
            FocusChart();
            QTest::keyClick(m_form.Chart1, Key.Key, Key.Modifiers);
            CheckCursor();
            return;
        }
        case TAction::MenuItem:
            ChooseItem(MenuItems[m_random() % MenuItems.size()]);
            CheckCursor();
            return;
        case TAction::Save:
            if (m_depth > 1) {
                // Offered by nothing during a run or a save; the key is the user's try.
                Note("press Ctrl+Shift+S on the chart");
                FocusChart();
                QTest::keyClick(m_form.Chart1, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
                return;
            }
            Save();
            return;
        case TAction::Cancel:
            CancelSave();
            return;
        case TAction::Close:
            Close();
            return;
        }
    }

    void FocusChart()
    {
        // As a click on the window does: the progress dialog may have the keys, and a key it
        // takes (Escape) cancels the save.
        QWindow* Window = m_form.windowHandle();
        if (QGuiApplication::focusWindow() != Window) {
            // Not qWaitForWindowActive: a window counts as active while a dialog of its own
            // has the keys.
            Window->requestActivate();
            if (!QTest::qWaitFor([Window] { return QGuiApplication::focusWindow() == Window; }))
                Fail("the window could not be brought to the front");
        }
        m_form.Chart1->setFocus(Qt::MouseFocusReason);
        if (QApplication::focusWidget() != m_form.Chart1)
            Fail("the chart could not take the focus");
    }

    void ChooseItem(const char* Text)
    {
        Note(std::string("choose ") + Text + " in the chart's menu");
        QList<QAction*> Items = m_form.Chart1->Menu().Menu()->actions();
        for (qsizetype K = 0; K < Items.size(); ++K) {
            if (Items[K]->menu())
                Items += Items[K]->menu()->actions();
            const QString Shown = Items[K]->text().section(u'\t', 0, 0);
            // Pause reads Resume or Replay as the run stands.
            if (Shown == QLatin1String(Text) || (QLatin1String(Text) == QLatin1String("Pause") &&
                                                 Items[K] == m_form.Player().PlayPauseAction())) {
                Items[K]->trigger();
                return;
            }
        }
        Fail(std::string("the chart's menu has no item ") + Text);
    }

    QString AskFile(QString& Filter)
    {
        const bool Gif = m_random() % 2 == 0;
        Filter =
            Gif ? QStringLiteral("Animated GIF (*.gif)") : QStringLiteral("Animated WebP (*.webp)");
        m_target =
            m_folder.filePath(QStringLiteral("save%1.%2").arg(m_saves).arg(Gif ? "gif" : "webp"));
        m_asked = true;
        return m_target;
    }

    void Save()
    {
        // Half the saves show their progress dialog at once, so that its Cancel can be clicked.
        const bool ProgressAtOnce = m_random() % 2 == 0;
        m_form.SetProgressDelay(ProgressAtOnce ? 0 : 500);
        Note(std::string("press Ctrl+Shift+S on the chart") +
             (ProgressAtOnce ? ", the progress shown at once" : ""));
        ++m_saves;
        m_asked = false;
        m_cancelClicked = false;
        m_closeAsked = false;
        m_stepsAfterCancel = 0;
        const std::size_t BoxesBefore = m_boxes.Seen().size();
        FocusChart();
        m_saving = true;
        m_saveSteps.start(0);
        QTest::keyClick(m_form.Chart1, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        m_saveSteps.stop();
        m_saving = false;
        if (!m_asked) {
            Fail("Save animation… did not ask for a file");
            return;
        }
        for (std::size_t K = BoxesBefore; K < m_boxes.Seen().size(); ++K)
            Fail("the save showed a box: " + m_boxes.Seen()[K].Text.toStdString());
        if (m_cancelClicked) {
            ++m_cancelled;
            if (QFileInfo::exists(m_target))
                Fail("a cancelled save left its file");
            if (m_stepsAfterCancel > 1)
                Fail("the save went on for " + std::to_string(m_stepsAfterCancel) +
                     " steps after Cancel");
        } else {
            const int Frames = QImageReader(m_target).imageCount();
            if (Frames != FrameCount)
                Fail("the saved file holds " + std::to_string(Frames) + " frames");
            if (!m_closeAsked &&
                !m_form.Notice()->FullText().startsWith(QLatin1String("Animation saved to")))
                Fail("the notice says \"" + m_form.Notice()->FullText().toStdString() +
                     "\" after the save");
        }
        QFile::remove(m_target);
    }

    void CancelSave()
    {
        auto* Progress = m_form.findChild<QProgressDialog*>();
        if (!m_saving || !Progress || !Progress->isVisible() || m_cancelClicked)
            return;
        Note("click Cancel in the progress dialog");
        m_cancelClicked = true;
        QTest::mouseClick(Progress->findChild<QPushButton*>(), Qt::LeftButton);
    }

    void Close()
    {
        const bool ByWindowManager = m_random() % 2 == 0;
        Note(ByWindowManager ? "close the window from its title bar" : "close the window");
        ++m_closes;
        m_closeAsked = true;
        if (ByWindowManager)
            QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
                m_form.windowHandle());
        else
            m_form.close();
    }

    // A close asked for has closed the window once what went on has ended; it is opened again.
    void AfterClose()
    {
        if (!std::exchange(m_closeAsked, false))
            return;
        if (m_form.isVisible())
            Fail("the close was dropped: the window is still open");
        m_form.show();
        if (!ActivateWindow(m_form))
            Fail("the window could not be opened again");
    }

    // Between the frames of a run or a replay, while one paces them.
    void OnWait()
    {
        if (m_saving) {
            // The save's steps are not paced: a run or a replay goes on inside it, and would
            // hold it up once paused. Ended, so the save can go on.
            Fail("a run or a replay went on inside a save");
            m_form.Player().Interrupt();
            return;
        }
        if (m_depth != 1 || !m_failure.empty())
            return;
        const TPlayback& Playback = m_form.Player().Playback();
        // A paused run or replay waits for the user; one who leaves it there long enough
        // resumes it.
        m_pausedWaits = Playback.Waiting() ? m_pausedWaits + 1 : 0;
        if (m_pausedWaits > 20 || (Playback.Waiting() && m_actions >= m_actionLimit)) {
            // Also once the stream has ended: what it paused goes on to its end.
            m_pausedWaits = 0;
            ActBusy(TAction::ChartKey, &ChartKeys[0]);
        } else if (m_actions >= m_actionLimit) {
            return;
        } else if (m_random() % 150 == 0) {
            ActBusy(TAction::Close);
        } else if (m_random() % 3 == 0) {
            ActBusy(BusyActions[m_random() % BusyActions.size()]);
        }
    }

    // Between two steps of a save.
    void OnSaveStep()
    {
        if (m_cancelClicked)
            ++m_stepsAfterCancel;
        if (m_depth != 1 || !m_failure.empty() || m_actions >= m_actionLimit || m_random() % 3 != 0)
            return;
        // A close during a save is rare: it ends the stream's window until the save is done.
        if (m_random() % 40 == 0) {
            ActBusy(TAction::Close);
            return;
        }
        ActBusy(BusyActions[m_random() % BusyActions.size()]);
    }

    void ActBusy(TAction Action, const TChartKey* Key = nullptr)
    {
        ++m_depth;
        if (Key) {
            std::string Said = "press ";
            Said += Key->Name;
            Said += " on the chart";
            Note(Said);
            FocusChart();
            QTest::keyClick(m_form.Chart1, Key->Key, Key->Modifiers);
        } else {
            Perform(Action);
        }
        --m_depth;
        CheckCursor();
    }

    // The cursor stands on a point the chart shows, or, on a chart without points, nowhere.
    void CheckCursor()
    {
        const TChartExplorer& Explorer = m_form.Chart1->Explorer();
        if (!Explorer.Exploring())
            return;
        const TChartSeriesList& Series = m_form.Chart1->SeriesList();
        bool HasPoints = false;
        for (int S = 0; S < Series.Count() && !HasPoints; ++S)
            HasPoints = Series[S]->Count() > 0;
        const std::optional<TCursorPosition> At = Explorer.Position();
        if (At.has_value() != HasPoints)
            Fail(At ? "the cursor stands on a chart without points"
                    : "the cursor stands nowhere on a chart with points");
        else if (At && (At->Series < 0 || At->Series >= Series.Count() || At->Point < 0 ||
                        At->Point >= Series[At->Series]->Count()))
            Fail("the cursor stands on series " + std::to_string(At->Series) + ", point " +
                 std::to_string(At->Point) + ", which the chart does not show");
    }

    // Nothing goes on between two actions.
    void CheckIdle()
    {
        if (QApplication::activeModalWidget())
            Fail("a modal window is open between actions");
        if (const auto* Progress = m_form.findChild<QProgressDialog*>();
            Progress && Progress->isVisible())
            Fail("the progress dialog stays open after the save");
        const TRunPlayer& Player = m_form.Player();
        if (Player.Playback().Mode() != TPlayback::TMode::Stopped || Player.Replaying())
            Fail("a run or a replay goes on between actions");
        if (Player.Held())
            Fail("the run's keys stay held after the save");
        if (!m_form.SaveAnimationAction()->isEnabled())
            Fail("Save animation… stays disabled");
        if (!m_form.isVisible())
            Fail("the window is closed between actions");
        CheckCursor();
    }

    // An action in which nothing more could be done for far longer than a run, a replay or a
    // save takes is held up: said, and undone as a user would undo it, so that the stream ends
    // and reports.
    void Watch()
    {
        if (!m_actionClock.isValid() || m_actionClock.elapsed() < HoldUpMs)
            return;
        Fail("held up for " + std::to_string(m_actionClock.elapsed() / 1000) + " s");
        m_actionLimit = m_actions;
        m_form.Player().Interrupt();
        if (auto* Progress = m_form.findChild<QProgressDialog*>();
            Progress && Progress->isVisible())
            Progress->cancel();
    }

    TForm1& m_form;
    TSimulatedFrameSource& m_frames;
    std::mt19937_64 m_random;
    int m_actionLimit;
    std::string m_replayLine;
    QTemporaryDir m_folder;
    TErrorBoxWatcher m_boxes;
    QTimer m_saveSteps;
    QTimer m_watchdog;
    QElapsedTimer m_actionClock;

    std::vector<std::string> m_log;
    std::string m_failure;
    int m_depth = 0; // actions on the stack: 1 inside a top-level one
    bool m_saving = false;
    bool m_asked = false;
    bool m_cancelClicked = false;
    bool m_closeAsked = false;
    int m_stepsAfterCancel = 0;
    int m_pausedWaits = 0;
    QString m_target;

    int m_actions = 0;
    int m_busyActions = 0;
    int m_starts = 0;
    int m_saves = 0;
    int m_cancelled = 0;
    int m_closes = 0;
    qint64 m_elapsedMs = 0;
};

TEST(WindowMonkey, RandomKeysStepsExploringAndSavesNeverHangOrCrash)
{
    const std::uint64_t Seed = EnvironmentNumber("GAUSSBELL_MONKEY_SEED", DefaultSeed);
    const int Actions = int(EnvironmentNumber("GAUSSBELL_MONKEY_ACTIONS", DefaultActions));
    std::cout << "window monkey seed " << Seed << ", up to " << Actions << " actions" << std::endl;
    RecordProperty("seed", std::to_string(Seed));

    ASSERT_TRUE(OpenMainForm());
    auto Source = std::make_unique<TSimulatedFrameSource>();
    TSimulatedFrameSource& Frames = *Source;
    Form1->SetFrameSource(std::move(Source));

    {
        TMonkey Monkey(*Form1, Frames, Seed, Actions);
        ReportCrashes();
        const bool Held = Monkey.Run();
        StopReportingCrashes();
        std::cout << "window monkey: " << Monkey.Summary() << std::endl;
        RecordProperty("actions", Monkey.Actions());
        EXPECT_TRUE(Held) << Monkey.Failure() << "\nReplay with GAUSSBELL_MONKEY_SEED=" << Seed
                          << " GAUSSBELL_MONKEY_ACTIONS=" << Monkey.Actions() << "; actions:\n"
                          << Monkey.Log();
    }

    // However the stream ended, Start at size 20 draws thirty whole frames.
    ASSERT_TRUE(ActivateWindow(*Form1));
    TypeSize(*Form1->SpinEdit1, "20");
    EXPECT_EQ(RunAnimationOf(*Form1).SeriesPerFrame, std::vector<int>(FrameCount, 20));
    EXPECT_EQ(FrameNumber, FrameCount + 1);
    CloseMainForm();
}

} // namespace
