// Save animation… as a user reaches it: its place in the chart's menu and key, the dialog's
// question, the progress dialog's Cancel, the warning box, and no overlap with Start's run.
#include "error_box_watcher.h"
#include "form_fixture.h"
#include "window_probe.h"

#include "bell_animation.h"
#include "chart_export.h"
#include "tchart.h"
#include "tspinedit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

using TSaveAnimationMenu = TFormTest;

TEST_F(TSaveAnimationMenu, FollowsSaveImageAndAsksForAGifOrWebP)
{
    TChart& Chart = *Form->Chart1;
    QStringList Texts;
    for (const QAction* Action : Chart.actions())
        Texts << Action->text();
    EXPECT_EQ(Texts,
              QStringList({"Copy image", "Save image…", "Save animation…", "", "Restore view"}));

    QString Caption, Proposed, Filters;
    int Asked = 0;
    Form->SetAnimationFileAsker(
        [&](QWidget*, const QString& C, const QString& P, const QString& F, QString*) {
            ++Asked;
            Caption = C;
            Proposed = P;
            Filters = F;
            return QString(); // the user cancels the file dialog
        });
    Chart.setFocus();
    QTest::keyClick(&Chart, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Asked, 1);
    EXPECT_EQ(Caption, "Save animation");
    EXPECT_EQ(Filters, "Animated GIF (*.gif);;Animated WebP (*.webp)");
    const auto* Export = Chart.findChild<TChartExport*>();
    ASSERT_NE(Export, nullptr);
    EXPECT_EQ(QFileInfo(Proposed).absolutePath(),
              QFileInfo(Export->LastFolder() + "/x").absolutePath());
}

// The size field brings what it holds into 20 to 100 once the chart takes the focus, so the
// run's own errors cannot reach this path; the command line's table has them.
struct TDialogCase {
    const char* Name;
    const char* Chosen;  // what the user picks in the file dialog, in the scratch folder
    const char* Filter;  // with this type chosen
    bool CancelProgress; // clicks Cancel as soon as the progress dialog shows
    bool HadOldFile;     // Chosen exists beforehand
    const char* Left;    // the file the folder holds afterwards, if any
    bool BoxShown;       // the warning box tells why the file could not be written
};

const TDialogCase DialogCases[] = {
    {"WritesTheChosenType", "bell", "Animated WebP (*.webp)", false, false, "bell.webp", false},
    {"CancelLeavesNoFile", "bell.gif", "Animated GIF (*.gif)", true, false, nullptr, false},
    {"CancelKeepsTheOldFile", "bell.gif", "Animated GIF (*.gif)", true, true, "bell.gif", false},
    {"MissingFolderToldInTheBox", "missing/bell.gif", "Animated GIF (*.gif)", false, false, nullptr,
     true},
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
        if (C.CancelProgress && Cancel)
            QTest::mouseClick(Cancel, Qt::LeftButton);
    });
    Canceller.start(0);
    TErrorBoxWatcher Boxes;
    Form->Chart1->setFocus();
    QTest::keyClick(Form->Chart1, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    Canceller.stop();

    if (C.CancelProgress) {
        EXPECT_GE(ProgressShown, 1);
    }
    const QStringList Files = QDir(Folder.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    EXPECT_EQ(Files, C.Left ? QStringList{QString::fromUtf8(C.Left)} : QStringList());
    if (C.HadOldFile) {
        QFile Existing(Folder.filePath(C.Chosen));
        ASSERT_TRUE(Existing.open(QIODevice::ReadOnly));
        EXPECT_EQ(Existing.readAll(), Old);
    }
    if (C.BoxShown) {
        ASSERT_EQ(Boxes.Seen().size(), 1u);
        EXPECT_EQ(Boxes.Seen()[0].Caption, "Save animation");
        EXPECT_EQ(Boxes.Seen()[0].Icon, QMessageBox::Warning);
        // The reason after the blank line is the system's.
        const QString Start = QString("The animation could not be saved to %1.\n\n")
                                  .arg(QDir::toNativeSeparators(Folder.filePath(C.Chosen)));
        EXPECT_TRUE(Boxes.Seen()[0].Text.startsWith(Start) &&
                    Boxes.Seen()[0].Text.size() > Start.size())
            << Boxes.Seen()[0].Text.toStdString();
    } else {
        EXPECT_TRUE(Boxes.Seen().empty());
    }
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
    QString Error;
    const auto Result = Form->SaveAnimationTo(
        Folder.filePath("bell.gif"), 20,
        [&](std::int32_t Done) {
            if (Done == 2)
                ClickStart(*Form);
            return true;
        },
        Error);
    EXPECT_EQ(Result, TAnimationExport::TResult::Written) << Error.toStdString();
    EXPECT_EQ(FrameNumber, 0);
}

} // namespace
