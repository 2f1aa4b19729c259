// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line without a display, and the file dialog's settings kept out of
// the user's configuration.
#include "session_settings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

struct TCommandRow {
    const char* Name;
    QStringList Arguments;
    bool Answers;        // ends normally with status 0
    const char* Printed; // a line of what it prints, when it answers
};

class TWithoutDisplay : public ::testing::TestWithParam<TCommandRow> {};

TEST_P(TWithoutDisplay, HelpAndVersionAnswerWhereTheWindowCannotOpen)
{
    const TCommandRow& Row = GetParam();
    QProcess Program;
    // X11 with no display to connect to: the platform cannot start.
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    Environment.remove(QStringLiteral("DISPLAY"));
    Environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    Program.setProcessEnvironment(Environment);
    Program.start(QStringLiteral(GAUSSBELL_PROGRAM), Row.Arguments);
    ASSERT_TRUE(Program.waitForFinished(60000));
    const QString Output = QString::fromLocal8Bit(Program.readAllStandardOutput());
    const bool Answered = Program.exitStatus() == QProcess::NormalExit && Program.exitCode() == 0;
    EXPECT_EQ(Answered, Row.Answers) << Output.toStdString();
    if (Row.Answers) {
        EXPECT_TRUE(Output.split('\n').contains(QString::fromUtf8(Row.Printed)))
            << Output.toStdString();
    }
}

const QString UnpacedLine =
    QStringLiteral("  --unpaced       Draw the thirty frames of a run back to back, as fast as");

INSTANTIATE_TEST_SUITE_P(
    Options, TWithoutDisplay,
    ::testing::Values(
        TCommandRow{"Help", {"--help"}, true, "Usage: " GAUSSBELL_PROGRAM " [options]"},
        TCommandRow{"ShortHelp", {"-h"}, true, "Usage: " GAUSSBELL_PROGRAM " [options]"},
        TCommandRow{"HelpAfterAnOption",
                    {"--unpaced", "--help"},
                    true,
                    "Animates a growing Gaussian bell in a 3-D line chart."},
        TCommandRow{"Version", {"--version"}, true, "gaussbell " GAUSSBELL_VERSION},
        // The check itself: without either the program needs the display, and fails.
        TCommandRow{"NoOption", {}, false, ""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(SessionSettings, TheFileDialogsHistoryStaysOutOfTheUsersConfiguration)
{
    const TSessionSettings Session;
    ASSERT_FALSE(Session.Folder().isEmpty());
    QTemporaryDir Visited;
    ASSERT_TRUE(Visited.isValid());
    {
        QFileDialog Dialog(nullptr, QStringLiteral("Save image"), Visited.path());
        Dialog.setOption(QFileDialog::DontUseNativeDialog);
        Dialog.setAcceptMode(QFileDialog::AcceptSave);
        Dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
        Dialog.reject();
    } // the dialog writes its settings as it goes
    const QSettings Qt(QSettings::UserScope, QStringLiteral("QtProject"));
    EXPECT_TRUE(QFileInfo(Qt.fileName()).absolutePath().startsWith(Session.Folder()))
        << Qt.fileName().toStdString();
    // What the dialog wrote is there, the folder visited among it.
    EXPECT_TRUE(QFileInfo::exists(Qt.fileName()));
    EXPECT_TRUE(Qt.value(QStringLiteral("FileDialog/lastVisited"))
                    .toString()
                    .contains(QFileInfo(Visited.path()).fileName()));
}

} // namespace
