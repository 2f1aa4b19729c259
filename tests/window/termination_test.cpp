// SPDX-License-Identifier: GPL-3.0-or-later
// SIGINT, SIGTERM and SIGHUP, as a terminal, a service manager or a closed session sends them:
// the program ends by the signal it got, an export in progress leaves its target as it was, and
// nothing is left in the temporary folder.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <signal.h>

namespace {

struct TSignalRow {
    const char* Name;
    int Signal;
    bool Export; // during an export, or in the window
};

class TTerminated : public ::testing::TestWithParam<TSignalRow> {};

TEST_P(TTerminated, EndsByTheSignalAndLeavesNothing)
{
    const TSignalRow& Row = GetParam();
    QTemporaryDir Temporary, Runtime, Folder;
    ASSERT_TRUE(Temporary.isValid() && Runtime.isValid() && Folder.isValid());
    const QString Target = Folder.filePath(QStringLiteral("bell.gif"));
    {
        QFile Old(Target);
        ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
        Old.write("an earlier file");
    }
    QProcess Program;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("TMPDIR"), Temporary.path());
    Environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime.path());
    Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    Program.setProcessEnvironment(Environment);
    // As a shell in the foreground starts it: a background job's ignored SIGINT stays ignored.
    Program.setChildProcessModifier([] {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGHUP, SIG_DFL);
    });
    // An export large enough to be in progress a second after it starts.
    const QStringList Arguments =
        Row.Export ? QStringList{"--save-animation", Target, "--size", "4000"} : QStringList{};
    Program.start(QStringLiteral(GAUSSBELL_PROGRAM), Arguments);
    ASSERT_TRUE(Program.waitForStarted());
    QTest::qWait(1000);
    ASSERT_EQ(Program.state(), QProcess::Running) << "ended before the signal";
    ::kill(pid_t(Program.processId()), Row.Signal);
    ASSERT_TRUE(Program.waitForFinished(60000));

    EXPECT_EQ(Program.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(Program.exitCode(), Row.Signal) << "ended by another signal";
    EXPECT_EQ(QString::fromUtf8(Program.readAllStandardError()).toStdString(), "");
    EXPECT_EQ(QDir(Temporary.path())
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              QStringList{});
    EXPECT_EQ(QDir(Folder.path())
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              QStringList{"bell.gif"});
    QFile Old(Target);
    ASSERT_TRUE(Old.open(QIODevice::ReadOnly));
    EXPECT_EQ(Old.readAll(), "an earlier file");
}

INSTANTIATE_TEST_SUITE_P(Rows, TTerminated,
                         ::testing::Values(TSignalRow{"InterruptInTheWindow", SIGINT, false},
                                           TSignalRow{"TerminateInTheWindow", SIGTERM, false},
                                           TSignalRow{"HangUpInTheWindow", SIGHUP, false},
                                           TSignalRow{"InterruptDuringAnExport", SIGINT, true},
                                           TSignalRow{"TerminateDuringAnExport", SIGTERM, true},
                                           TSignalRow{"HangUpDuringAnExport", SIGHUP, true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
