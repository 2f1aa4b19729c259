// SPDX-License-Identifier: GPL-3.0-or-later
// Save animation… as a user reaches it: its place in the chart's menu and key, the dialog's
// question, the progress dialog's Cancel, the warning box, no overlap with Start's run, the
// run's keys and items while it runs, and a close during it.
#include "error_box_watcher.h"
#include "failing_disk.h"
#include "form_fixture.h"
#include "window_probe.h"

#include "animation_export.h"
#include "bell_animation.h"
#include "run_player.h"
#include "tchart.h"
#include "tnotice.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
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

#include <QtGlobal>

#include <cerrno>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

namespace {

using TSaveAnimationMenu = TFormTest;

TEST_F(TSaveAnimationMenu, FollowsSaveImageAndAsksInTheLastFolder)
{
    TChart& Chart = *Form->Chart1;
    QStringList Texts;
    for (const QAction* Action : Chart.Menu().Menu()->actions())
        Texts << Action->text().section(u'\t', 0, 0); // the shortcut follows a tab
    EXPECT_EQ(Texts, QStringList({"Copy image",
                                  "Save image…",
                                  "Save animation…",
                                  "Save tactile picture…",
                                  "Picture size",
                                  "",
                                  "Show values…",
                                  "Restore view",
                                  "Depth",
                                  "Colours",
                                  "",
                                  "Pause",
                                  "Previous frame",
                                  "Next frame",
                                  "First frame",
                                  "Last frame",
                                  "Speed",
                                  "",
                                  "Start",
                                  "Present",
                                  "Window zoom",
                                  "",
                                  "Go to…",
                                  "Keys…",
                                  "",
                                  "About gaussbell…"}));

    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    QStringList Captions, Proposed, Filters;
    Form->SetAnimationFileAsker([&](QWidget*, const QString& Caption, const QString& Path,
                                    const QString& Filter, QString*) {
        Captions << Caption;
        Proposed << Path;
        Filters << Filter;
        // The first time a file in Folder, then the user cancels.
        return Proposed.size() == 1 ? QDir(Folder.path()).filePath("first.webp") : QString();
    });
    for (int Time = 0; Time < 2; ++Time) {
        // The progress dialog of the first save leaves the window inactive offscreen.
        ASSERT_TRUE(ActivateWindow(*Form));
        Chart.setFocus();
        QTest::keyClick(&Chart, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    }
    ASSERT_EQ(Captions, QStringList({"Save animation", "Save animation"}));
    EXPECT_EQ(Filters.front(), "Animated GIF (*.gif);;Animated WebP (*.webp);;MP4 video (*.mp4);;"
                               "WebM video (*.webm)");
    EXPECT_EQ(QFileInfo(Proposed.back()).absolutePath(),
              QFileInfo(Folder.path()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo::exists(Folder.filePath("first.webp")));
}

// The size field brings what it holds into 20 to 100 once the chart takes the focus, so the
// run's own errors cannot reach this path; the command line's table has them.
struct TDialogCase {
    const char* Name;
    const char* Chosen; // what the user picks in the file dialog, in the scratch folder
    const char* Filter; // with this type chosen
    // Clicks Cancel once the progress dialog shows this many steps done: 0 at once, 31 after
    // the last frame, as the finished file is about to take its place; -1 never.
    int CancelAt;
    bool HadOldFile;                 // Chosen exists beforehand
    const char* Left;                // the file the folder holds afterwards, if any
    std::optional<TDiskFault> Fault; // the disk fails so
    // The warning box's reason (the system's words) when one is to show.
    std::optional<QString> BoxReason;
};

void PrintTo(const TDialogCase& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

const TDialogCase DialogCases[] = {
    {"WritesTheChosenType", "bell", "Animated WebP (*.webp)", -1, false, "bell.webp", {}, {}},
    {"ReplacesWhenTheUserAgrees", "bell.gif", "Animated GIF (*.gif)", -1, true, "bell.gif", {}, {}},
    {"CancelLeavesNoFile", "bell.gif", "Animated GIF (*.gif)", 0, false, nullptr, {}, {}},
    {"CancelKeepsTheOldFile", "bell.gif", "Animated GIF (*.gif)", 0, true, "bell.gif", {}, {}},
    {"CancelAfterTheLastFrame",
     "bell.gif",
     "Animated GIF (*.gif)",
     TAnimationExport::ExportSteps,
     true,
     "bell.gif",
     {},
     {}},
    {"FullDiskKeepsTheOldFile", "bell.gif", "Animated GIF (*.gif)", -1, true, "bell.gif",
     TDiskFault{TDiskFault::TKind::Full, 5000}, qt_error_string(ENOSPC)},
    {"MissingFolderToldInTheBox",
     "missing/bell.gif",
     "Animated GIF (*.gif)",
     -1,
     false,
     nullptr,
     {},
     qt_error_string(ENOENT)},
};

class TSaveAnimationDialog : public TFormTest, public ::testing::WithParamInterface<TDialogCase> {};

TEST_P(TSaveAnimationDialog, LeavesWhatTheUserExpects)
{
    const TDialogCase& C = GetParam();
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QByteArray Old("an earlier file");
    if (C.HadOldFile) {
        QFile Existing(Folder.filePath(C.Chosen));
        ASSERT_TRUE(Existing.open(QIODevice::WriteOnly));
        Existing.write(Old);
    }
    Form->SetAnimationFileAsker(
        [&](QWidget*, const QString&, const QString&, const QString&, QString* Filter) {
            *Filter = QString::fromUtf8(C.Filter);
            return Folder.filePath(C.Chosen);
        });
    // The progress dialog at once, so Cancel comes before the export's end on any machine.
    Form->SetProgressDelay(0);
    int ProgressShown = 0;
    QTimer Canceller;
    QObject::connect(&Canceller, &QTimer::timeout, [&] {
        auto* Progress = Form->findChild<QProgressDialog*>();
        if (!Progress || !Progress->isVisible())
            return;
        ++ProgressShown;
        auto* Cancel = Progress->findChild<QPushButton*>();
        if (C.CancelAt >= 0 && Progress->value() >= C.CancelAt && Cancel)
            QTest::mouseClick(Cancel, Qt::LeftButton);
    });
    Canceller.start(0);
    // Yes to replacing the old file.
    TErrorBoxWatcher Boxes(QMessageBox::Yes);
    std::optional<TFailingDisk> Fault;
    if (C.Fault)
        Fault.emplace(Folder.path(), *C.Fault);
    // What the notice told before: a cancelled save must not leave it standing as if it told
    // of this one.
    Form->Notice()->Announce(QStringLiteral("Image saved to earlier.png."));
    Form->Chart1->setFocus();
    QTest::keyClick(Form->Chart1, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    Canceller.stop();
    Fault.reset();

    const bool Cancelled = C.CancelAt >= 0;
    if (Cancelled) {
        EXPECT_GE(ProgressShown, 1);
    }
    const QStringList Files = QDir(Folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    EXPECT_EQ(Files, C.Left ? QStringList{QString::fromUtf8(C.Left)} : QStringList());
    const bool Replaced = C.HadOldFile && !Cancelled && !C.BoxReason;
    if (C.HadOldFile) {
        QFile Existing(Folder.filePath(C.Chosen));
        ASSERT_TRUE(Existing.open(QIODevice::ReadOnly));
        EXPECT_EQ(Existing.readAll() == Old, !Replaced);
    }
    // The replace question comes first where the file existed.
    std::vector<TErrorBoxWatcher::TSeenBox> Warnings;
    for (const auto& Box : Boxes.Seen())
        if (Box.Icon != QMessageBox::Question)
            Warnings.push_back(Box);
    EXPECT_EQ(Boxes.Seen().size() - Warnings.size(), C.HadOldFile ? 1u : 0u);
    if (C.BoxReason) {
        ASSERT_EQ(Warnings.size(), 1u);
        EXPECT_EQ(Warnings[0].Caption, "Save animation");
        EXPECT_EQ(Warnings[0].Icon, QMessageBox::Warning);
        EXPECT_EQ(Warnings[0].Text,
                  QString("The animation could not be saved to %1.\n\n%2")
                      .arg(QDir::toNativeSeparators(Folder.filePath(C.Chosen)), *C.BoxReason));
    } else {
        EXPECT_TRUE(Warnings.empty());
    }
    // A file written is told where it went; a cancelled save takes the last notice away.
    const bool Written = !Cancelled && !C.BoxReason;
    const QString Told =
        Written ? QStringLiteral("Animation saved to %1.")
                      .arg(QDir::toNativeSeparators(Folder.filePath(QString::fromUtf8(C.Left))))
        : Cancelled ? QString()
                    : QStringLiteral("Image saved to earlier.png.");
    EXPECT_EQ(Form->Notice()->FullText(), Told);
    EXPECT_EQ(Form->Notice()->isVisible(), !Told.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, TSaveAnimationDialog, ::testing::ValuesIn(DialogCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(TSaveAnimationMenu, NeverOverlapsARun)
{
    int Asked = 0;
    Form->SetAnimationFileAsker(
        [&](QWidget*, const QString&, const QString&, const QString&, QString*) {
            ++Asked;
            return QString();
        });
    // Ctrl+Shift+S in a run's pending events: the run goes on and nothing is asked.
    const TRunSeen Seen = RunAnimationOf(*Form, 3, [&] {
        EXPECT_FALSE(Form->SaveAnimationAction()->isEnabled());
        Form->Chart1->setFocus();
        QTest::keyClick(Form->Chart1, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    });
    EXPECT_EQ(Seen.ActedIn, 3);
    EXPECT_EQ(Asked, 0);
    EXPECT_EQ(FrameNumber, FrameCount + 1);
    EXPECT_TRUE(Form->SaveAnimationAction()->isEnabled());

    // Start clicked while an export draws: no run starts, and the export ends whole.
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    FrameNumber = 0;
    const TError Error =
        Form->SaveAnimationTo(Folder.filePath("bell.gif"), 20, [&](std::int32_t Done) {
            if (Done == 2)
                ClickStart(*Form);
            return true;
        });
    EXPECT_FALSE(Error) << Error.Reason().toStdString();
    EXPECT_EQ(FrameNumber, 0);
}

// How a close reaches the window.
struct TCloseCase {
    const char* Name;
    std::function<void(TForm1&)> Close;
};

const TCloseCase CloseCases[] = {
    {"CloseCalled", [](TForm1& Form) { Form.close(); }},
    // The title bar's close, Alt+F4: the window system asks, as it asks any window, also one
    // the progress dialog stands over.
    {"TheWindowManagersClose",
     [](TForm1& Form) {
         QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
             Form.windowHandle());
     }},
};

void PrintTo(const TCloseCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TCloseDuringExport : public TFormTest, public ::testing::WithParamInterface<TCloseCase> {};

TEST_P(TCloseDuringExport, ClosesTheWindowOnceTheFileIsWhole)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString Target = Folder.filePath("bell.gif");
    Form->SetAnimationFileAsker(
        [&](QWidget*, const QString&, const QString&, const QString&, QString*) { return Target; });
    Form->SetProgressDelay(0);
    bool Closed = false, ShownAfterClose = false;
    QTimer Closer;
    QObject::connect(&Closer, &QTimer::timeout, [&] {
        auto* Progress = Form->findChild<QProgressDialog*>();
        if (Closed || !Progress || !Progress->isVisible() || Progress->value() < 5)
            return;
        Closed = true;
        GetParam().Close(*Form);
        ShownAfterClose = Form->isVisible();
    });
    Closer.start(0);
    Form->Chart1->setFocus();
    QTest::keyClick(Form->Chart1, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    Closer.stop();

    ASSERT_TRUE(Closed);
    EXPECT_TRUE(ShownAfterClose) << "the window stays while the export goes on";
    EXPECT_FALSE(Form->isVisible()) << "the close was dropped";
    EXPECT_EQ(QImageReader(Target).imageCount(), FrameCount) << "the export did not end whole";
}

INSTANTIATE_TEST_SUITE_P(Ways, TCloseDuringExport, ::testing::ValuesIn(CloseCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// What the user does while an export from the window runs: one thing at each of its steps, or
// at each wait of a replay should one run meanwhile.
using TUserAction = std::function<void(TForm1&)>;

// The key on the chart, the window brought to the front first as a click on it would: the
// progress dialog, shown, has the focus.
TUserAction Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
{
    return [Key, Modifiers](TForm1& Form) {
        // Not qWaitForWindowActive: a window counts as active while a dialog of its own has
        // the keys.
        QWindow* Window = Form.windowHandle();
        Window->requestActivate();
        ASSERT_TRUE(QTest::qWaitFor([Window] { return QGuiApplication::focusWindow() == Window; }));
        Form.Chart1->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), Form.Chart1);
        QTest::keyClick(Form.Chart1, Key, Modifiers);
    };
}

// The chart menu's item of that text, in the menu or its Speed submenu, as a click on it.
TUserAction Choose(const char* Text)
{
    return [Text](TForm1& Form) {
        QList<QAction*> Items = Form.Chart1->Menu().Menu()->actions();
        for (qsizetype K = 0; K < Items.size(); ++K) {
            if (Items[K]->menu())
                Items += Items[K]->menu()->actions();
            if (Items[K]->text().section(u'\t', 0, 0) == QLatin1String(Text)) {
                Items[K]->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no item " << Text;
    };
}

struct TDuringExport {
    const char* Name;
    std::vector<TUserAction> Actions;
    bool Cancel;                     // then Cancel in the progress dialog
    TPlaybackSpeed Speed;            // afterwards; the file keeps the speed at its start
    std::int32_t Shown = FrameCount; // the frame the chart shows afterwards
};

const TDuringExport DuringExport[] = {
    {"SpaceTwice", {Press(Qt::Key_Space), Press(Qt::Key_Space)}, false, TPlaybackSpeed::Normal},
    {"SpaceThenStart",
     {Press(Qt::Key_Space), [](TForm1& Form) { ClickStart(Form); }},
     false,
     TPlaybackSpeed::Normal},
    {"Steps",
     {Press(Qt::Key_Comma), Press(Qt::Key_Period), Press(Qt::Key_End, Qt::ControlModifier),
      Press(Qt::Key_Home, Qt::ControlModifier)},
     false,
     TPlaybackSpeed::Normal},
    {"TheMenusItems",
     {Choose("Replay"), Choose("Replay"), Choose("Previous frame"), Choose("Next frame"),
      Choose("Last frame"), Choose("First frame")},
     false,
     TPlaybackSpeed::Normal},
    {"SpeedKeysAndItems",
     {Press(Qt::Key_BracketLeft), Press(Qt::Key_BracketLeft), Choose("Eighth"),
      Press(Qt::Key_BracketRight)},
     false,
     TPlaybackSpeed::Quarter},
    {"ExploringAndStepping",
     {Press(Qt::Key_Return), Press(Qt::Key_Comma), Press(Qt::Key_Left), Press(Qt::Key_Space)},
     false,
     TPlaybackSpeed::Normal},
    {"SpaceTwiceThenCancel",
     {Press(Qt::Key_Space), Press(Qt::Key_Space)},
     true,
     TPlaybackSpeed::Normal},
};

void PrintTo(const TDuringExport& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TKeysDuringExport : public TFormTest, public ::testing::WithParamInterface<TDuringExport> {};

// Space replayed the frames inside the export's own step, and a second Space paused that
// replay for ever: the export, waiting under it, never got past its first frame. Neither the
// run's keys nor its items reach the frames while an export runs; the speed may change, but
// not the export's.
TEST_P(TKeysDuringExport, NeitherHoldNorChangeTheExport)
{
    const TDuringExport& C = GetParam();
    ClickStart(*Form);
    ASSERT_EQ(FrameNumber, FrameCount + 1);
    ASSERT_EQ(Form->Player().Playback().Shown(), FrameCount);
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString Target = Folder.filePath("bell.gif");
    Form->SetAnimationFileAsker(
        [&](QWidget*, const QString&, const QString&, const QString&, QString*) { return Target; });
    Form->SetProgressDelay(0);

    std::size_t Done = 0;
    bool Exporting = false, CancelClicked = false;
    int StepsAfterCancel = 0, WaitsInExport = 0, SaveEnabled = 0;
    const auto Act = [&] {
        if (!Exporting)
            return;
        SaveEnabled += Form->SaveAnimationAction()->isEnabled() ? 1 : 0;
        if (Done < C.Actions.size()) {
            C.Actions[Done++](*Form);
            return;
        }
        auto* Progress = Form->findChild<QProgressDialog*>();
        if (CancelClicked) {
            ++StepsAfterCancel;
        } else if (C.Cancel && Progress && Progress->isVisible()) {
            CancelClicked = true;
            QTest::mouseClick(Progress->findChild<QPushButton*>(), Qt::LeftButton);
        }
    };
    // A replay inside the export paces its frames: the user's next thing comes then.
    Frames->OnWait = [&] {
        if (!Exporting)
            return;
        ++WaitsInExport;
        Act();
        if (WaitsInExport == 1000) {
            ADD_FAILURE() << "the export is held by a replay that waits";
            Form->Player().Interrupt();
        }
    };
    QTimer User;
    QObject::connect(&User, &QTimer::timeout, Act);
    User.start(0);
    Exporting = true;
    Form->Chart1->setFocus();
    QTest::keyClick(Form->Chart1, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    Exporting = false;
    User.stop();

    EXPECT_EQ(Done, C.Actions.size());
    EXPECT_EQ(WaitsInExport, 0) << "a replay or a run went on inside the export";
    EXPECT_EQ(SaveEnabled, 0) << "Save animation… was offered while the export ran";
    EXPECT_TRUE(Form->SaveAnimationAction()->isEnabled());
    const TPlayback& Playback = Form->Player().Playback();
    EXPECT_EQ(Playback.Mode(), TPlayback::TMode::Stopped);
    EXPECT_EQ(Playback.Shown(), C.Shown);
    EXPECT_EQ(Form->Player().Speed(), C.Speed);
    // A cancelled save takes the last notice away.
    const QString Notice = Form->Notice()->FullText();
    EXPECT_TRUE(C.Cancel ? Notice.isEmpty() : Notice.startsWith(QLatin1String("Animation saved")))
        << Notice.toStdString();
    if (C.Cancel) {
        EXPECT_TRUE(CancelClicked);
        // The step that saw Cancel was the last.
        EXPECT_EQ(StepsAfterCancel, 0);
        EXPECT_FALSE(QFileInfo::exists(Target));
    } else {
        QImageReader Reader(Target);
        ASSERT_EQ(Reader.imageCount(), FrameCount);
        for (std::int32_t K = 1; K <= FrameCount; ++K) {
            SCOPED_TRACE(K);
            ASSERT_FALSE(Reader.read().isNull());
            // A GIF frame at the normal speed lasts two centiseconds, the last is held 2 s.
            EXPECT_EQ(Reader.nextImageDelay(), K == FrameCount ? 2000 : 20);
        }
    }

    // The window is as usable as before: Space replays, Start runs.
    Frames->OnWait = {};
    ASSERT_TRUE(ActivateWindow(*Form));
    Press(Qt::Key_Home, Qt::ControlModifier)(*Form);
    Press(Qt::Key_Space)(*Form);
    EXPECT_EQ(Playback.Shown(), FrameCount);
    EXPECT_EQ(Playback.Mode(), TPlayback::TMode::Stopped);
    FrameNumber = 0;
    ClickStart(*Form);
    EXPECT_EQ(FrameNumber, FrameCount + 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, TKeysDuringExport, ::testing::ValuesIn(DuringExport),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
