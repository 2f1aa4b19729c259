// SPDX-License-Identifier: GPL-3.0-or-later
// SIGINT, SIGTERM and SIGHUP, as a terminal, a service manager or a closed session sends them:
// the program ends by the signal it got, an export in progress leaves its target as it was, and
// nothing is left in the temporary folder. When the program cannot act on the first signal, a
// second ends it at once, and the first alone ends it once it has waited its time; the target
// is still left as it was, with nothing beside it.
#include "fifo_reader.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

namespace {

struct TSignalRow {
    const char* Name;
    int Signal;
    bool Export; // during an export, or in the window
};

void PrintTo(const TSignalRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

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

// How the program is kept from acting on the first signal: it waits, in a system call, for
// something that does not come.
enum class TStuck {
    // Opening a FIFO as its writer waits for a reader, and none comes.
    OpeningAFifoNobodyReads,
    // A reader has the FIFO open and reads nothing: the writes wait once it is full.
    WritingAFifoNobodyReads,
    // The export's progress goes to a terminal whose output is stopped (Ctrl+S), over a file
    // being replaced, whose temporary file has a name beside it (as on a file system without
    // files of no name): the program waits to write the progress.
    ProgressOnAStoppedTerminal,
};

struct TStuckRow {
    const char* Name;
    TStuck How;
    int First;
    int Second; // 0: the first one alone
};

void PrintTo(const TStuckRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

// The system call the main thread of Process waits in (its number), or -1.
long WaitingIn(qint64 Process, int* Descriptor = nullptr)
{
    QFile Call(QStringLiteral("/proc/%1/syscall").arg(Process));
    if (!Call.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> Fields = Call.readAll().simplified().split(' ');
    bool Number = false;
    const long Called = Fields.value(0).toLong(&Number);
    if (Descriptor)
        *Descriptor = int(Fields.value(1).toLong(nullptr, 16));
    return Number ? Called : -1;
}

class TUnresponsive : public ::testing::TestWithParam<TStuckRow> {};

TEST_P(TUnresponsive, ASecondSignalOrTheFirstOnceItHasWaitedEndsTheProgram)
{
    const TStuckRow& Row = GetParam();
    QTemporaryDir Temporary, Runtime, Folder;
    ASSERT_TRUE(Temporary.isValid() && Runtime.isValid() && Folder.isValid());
    const bool Fifo = Row.How != TStuck::ProgressOnAStoppedTerminal;
    const QString Target = Folder.filePath(QStringLiteral("bell.gif"));
    if (Fifo) {
        ASSERT_EQ(::mkfifo(QFile::encodeName(Target).constData(), 0600), 0);
    } else {
        QFile Old(Target);
        ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
        Old.write("an earlier file");
    }
    // The reader that never reads.
    int Reader = -1;
    if (Row.How == TStuck::WritingAFifoNobodyReads) {
        Reader = ::open(QFile::encodeName(Target).constData(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(Reader, 0);
    }
    int Master = -1;
    int Terminal = -1;
    if (!Fifo) {
        Master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(Master, 0);
        ASSERT_EQ(::grantpt(Master), 0);
        ASSERT_EQ(::unlockpt(Master), 0);
        Terminal = ::open(::ptsname(Master), O_RDWR | O_NOCTTY);
        ASSERT_GE(Terminal, 0);
        ASSERT_EQ(::tcflow(Terminal, TCOOFF), 0);
    }

    QProcess Program;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("TMPDIR"), Temporary.path());
    Environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime.path());
    Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!Fifo) {
        Environment.insert(QStringLiteral("LD_PRELOAD"),
                           QStringLiteral(GAUSSBELL_NO_UNNAMED_FILES));
        // A sanitizer's runtime would insist on coming first.
        Environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           Environment.value(QStringLiteral("ASAN_OPTIONS")) +
                               QStringLiteral(":verify_asan_link_order=0"));
    }
    Program.setProcessEnvironment(Environment);
    Program.setChildProcessModifier([Terminal] {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGHUP, SIG_DFL);
        if (Terminal >= 0)
            ::dup2(Terminal, STDERR_FILENO);
    });
    // On a terminal, an export long enough to tell its progress, which begins after a second.
    const QStringList Arguments = Fifo ? QStringList{"--save-animation", Target}
                                       : QStringList{"--save-animation", Target, "--size", "4000"};
    Program.start(QStringLiteral(GAUSSBELL_PROGRAM), Arguments);
    ASSERT_TRUE(Program.waitForStarted());
    const qint64 Process = Program.processId();

    // Stuck where the row puts it: in the same call, on the same descriptor, twice running.
    const long Call = Row.How == TStuck::OpeningAFifoNobodyReads ? SYS_openat : SYS_write;
    int Seen = 0;
    for (int Tries = 0; Tries < 1200 && Seen < 2 && Program.state() == QProcess::Running; ++Tries) {
        QTest::qWait(50);
        int Descriptor = -1;
        const bool In =
            WaitingIn(Process, &Descriptor) == Call &&
            (Row.How != TStuck::ProgressOnAStoppedTerminal || Descriptor == STDERR_FILENO);
        Seen = In ? Seen + 1 : 0;
    }
    ASSERT_EQ(Seen, 2) << "never stuck as the row has it";
    if (!Fifo) {
        // The file being written is there, under a name of its own beside the target.
        EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    ::kill(pid_t(Process), Row.First);
    QTest::qWait(300);
    ASSERT_EQ(Program.state(), QProcess::Running) << "the first signal was acted upon";
    if (Row.Second != 0)
        ::kill(pid_t(Process), Row.Second);
    const bool Ended = Program.waitForFinished(60000);
    if (!Ended)
        Program.kill();
    ASSERT_TRUE(Ended);

    // By the second signal (so not by the first one's time limit), or by the first.
    EXPECT_EQ(Program.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(Program.exitCode(), Row.Second != 0 ? Row.Second : Row.First);
    EXPECT_EQ(QDir(Temporary.path())
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              QStringList{});
    EXPECT_EQ(QDir(Folder.path())
                  .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              QStringList{"bell.gif"});
    struct stat Status {};
    ASSERT_EQ(::stat(QFile::encodeName(Target).constData(), &Status), 0);
    if (Fifo) {
        EXPECT_TRUE(S_ISFIFO(Status.st_mode));
    } else {
        QFile Old(Target);
        ASSERT_TRUE(Old.open(QIODevice::ReadOnly));
        EXPECT_EQ(Old.readAll(), "an earlier file");
    }
    for (const int Descriptor : {Reader, Terminal, Master})
        if (Descriptor >= 0)
            ::close(Descriptor);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TUnresponsive,
    ::testing::Values(
        TStuckRow{"OpeningAFifoTerminateThenInterrupt", TStuck::OpeningAFifoNobodyReads, SIGTERM,
                  SIGINT},
        TStuckRow{"WritingAFifoInterruptThenTerminate", TStuck::WritingAFifoNobodyReads, SIGINT,
                  SIGTERM},
        TStuckRow{"WritingAFifoInterruptTwice", TStuck::WritingAFifoNobodyReads, SIGINT, SIGINT},
        TStuckRow{"StoppedTerminalInterruptThenHangUp", TStuck::ProgressOnAStoppedTerminal, SIGINT,
                  SIGHUP},
        TStuckRow{"StoppedTerminalTerminateAlone", TStuck::ProgressOnAStoppedTerminal, SIGTERM, 0},
        TStuckRow{"OpeningAFifoHangUpAlone", TStuck::OpeningAFifoNobodyReads, SIGHUP, 0}),
    [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
