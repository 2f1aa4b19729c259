// SPDX-License-Identifier: GPL-3.0-or-later
// The program on machines other than this one: one core, two or all of them, an address-space
// limit, threads the system refuses. Whatever the machine, a save ends in a whole file or in
// one line and exit 1, and the window in its window or one line; never a crash, and never a
// wait: every child that has not ended within its bound fails its test as hung.
#include "child_process.h"
#include "sanitizers.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

const QString Program = QStringLiteral(GAUSSBELL_PROGRAM);

// Under an address-space limit (ulimit -v), at a display scale that makes each frame 4000 x
// 2500 pixels: the limits reach from too tight for any export to loose enough for every one.
class TSaveUnderMemoryLimits : public testing::TestWithParam<TCores> {};

TEST_P(TSaveUnderMemoryLimits, EndsInAFileOrOneLineNeverACrash)
{
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer maps far beyond any address-space limit";
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("10"));
    int Written = 0;
    int Refused = 0;
    for (std::uint64_t MiB = 200; MiB <= 480; MiB += 40) {
        for (const char* Suffix : {"gif", "webp"}) {
            SCOPED_TRACE(testing::Message() << MiB << " MiB, " << Suffix);
            const QString Target = Folder.filePath(QStringLiteral("bell.") + Suffix);
            TChildLimits Limits;
            Limits.Cores = GetParam();
            Limits.AddressSpace = MiB << 20;
            const TChildResult Result =
                RunChild(Program, {"--save-animation", Target}, Limits, Environment);
            ASSERT_TRUE(Result.Ended) << "hung";
            ASSERT_FALSE(Result.Crashed) << Result.Error.toStdString();
            if (Result.ExitCode == 0) {
                ++Written;
                EXPECT_EQ(Result.Error.toStdString(), "");
                EXPECT_EQ(QImageReader(Target).imageCount(), 30);
            } else {
                ++Refused;
                EXPECT_EQ(Result.ExitCode, 1);
                EXPECT_EQ(Result.Error.toStdString(),
                          QStringLiteral("gaussbell: The animation could not be saved to %1: "
                                         "Out of memory.\n")
                              .arg(Target)
                              .toStdString());
                EXPECT_FALSE(QFile::exists(Target));
            }
            QFile::remove(Target);
        }
    }
    // Both ends were reached on every number of cores: the worker threads Qt draws with take
    // no more of the limit on a large machine than on a small one.
    EXPECT_GT(Written, 0);
    EXPECT_GT(Refused, 0);
}

INSTANTIATE_TEST_SUITE_P(Cores, TSaveUnderMemoryLimits,
                         testing::Values(TCores::One, TCores::Two, TCores::All), CoresRowName);

// A video of 2000 x 1500 frames under address-space limits from one the memory question refuses
// to one that holds the whole export (the encoders start a thread a core, up to four): whatever
// the limit, a whole file or the one line "Out of memory.", never x264's own line ("x264
// [error]: malloc of size 33588288 failed") or a library's reason ("Generic error in an external
// library"), however the allocations fall.
class TSaveVideoUnderMemoryLimits : public testing::TestWithParam<TCores> {};

TEST_P(TSaveVideoUnderMemoryLimits, EndsInAFileOrOutOfMemoryNeverTheEncodersWords)
{
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer maps far beyond any address-space limit";
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    for (const char* Suffix : {"mp4", "webm"}) {
        int Written = 0;
        int Refused = 0;
        // From 350 MiB: a file saved from the command line maps no Qt Widgets, and one core's
        // MP4 is written whole at 500 MiB.
        for (std::uint64_t MiB = 350; MiB <= 1400; MiB += 350) {
            SCOPED_TRACE(testing::Message() << Suffix << ", " << MiB << " MiB");
            const QString Target = Folder.filePath(QStringLiteral("bell.") + Suffix);
            TChildLimits Limits;
            Limits.Cores = GetParam();
            Limits.AddressSpace = MiB << 20;
            // A video of these frames takes six seconds on one core of a loaded machine; the
            // last frame is held a few refreshes only, since its repeated pictures hold nothing
            // more and each costs the encoder as much as a frame.
            Limits.BoundMs = 2 * ChildBoundSeconds * 1000;
            const TChildResult Result = RunChild(Program,
                                                 {"--save-animation", Target, "--width", "2000",
                                                  "--height", "1500", "--hold", "0.1"},
                                                 Limits);
            ASSERT_TRUE(Result.Ended) << "hung";
            ASSERT_FALSE(Result.Crashed) << Result.Error.toStdString();
            if (Result.ExitCode == 0) {
                ++Written;
                EXPECT_EQ(Result.Error.toStdString(), "");
                EXPECT_GT(QFileInfo(Target).size(), 0);
            } else {
                ++Refused;
                EXPECT_EQ(Result.ExitCode, 1);
                EXPECT_EQ(Result.Error.toStdString(),
                          QStringLiteral("gaussbell: The animation could not be saved to %1: "
                                         "Out of memory.\n")
                              .arg(Target)
                              .toStdString());
                EXPECT_FALSE(QFile::exists(Target));
            }
            QFile::remove(Target);
        }
        // Both ends were reached for each format.
        EXPECT_GT(Written, 0) << Suffix;
        EXPECT_GT(Refused, 0) << Suffix;
    }
}

INSTANTIATE_TEST_SUITE_P(Cores, TSaveVideoUnderMemoryLimits,
                         testing::Values(TCores::One, TCores::Two, TCores::All), CoresRowName);

// What is drawn, and how it is checked once written.
struct TDrawing {
    const char* Name;
    // Arguments; "@" stands for the target's path. Empty for the window.
    QStringList Arguments;
    QString File;
    // The line when no thread can be had.
    QString Refusal;
};

const TDrawing Drawings[] = {
    {"Animation",
     {"--save-animation", "@"},
     "bell.gif",
     "gaussbell: The animation could not be saved to @: The system would not start a thread to "
     "draw with.\n"},
    // A turned view has thousands of colours a frame, which libimagequant's OpenMP loops would
    // share out among a team of threads, one a core: libgomp ends the program when the system
    // refuses one.
    {"TurnedAnimation",
     {"--save-animation", "@", "--view", "20,330,150"},
     "bell.gif",
     "gaussbell: The animation could not be saved to @: The system would not start a thread to "
     "draw with.\n"},
    // Large enough that Qt cuts its fills and conversions into pieces for its threads.
    {"LargeImage",
     {"--save-image", "@", "--width", "4000", "--height", "3000"},
     "bell.png",
     "gaussbell: The image could not be saved to @: The system would not start a thread to draw "
     "with.\n"},
    {"Window",
     {},
     "",
     "gaussbell: The window cannot be shown: The system would not start a thread to draw "
     "with.\n"},
};

struct TRefusal {
    const char* Name;
    // The threads the system grants before it refuses every other.
    int Allowed;
};

// None; one, which the program's probe takes; two, a probe and one worker; three, where the
// system refuses the pool itself a thread after the probe had one (on two cores and more); and
// more than the program asks for.
const TRefusal Refusals[] = {
    {"NoThread", 0}, {"OneThread", 1}, {"TwoThreads", 2}, {"ThreeThreads", 3}, {"Plenty", 64}};

// A failing row prints its names, not its bytes.
void PrintTo(const TDrawing& Drawing, std::ostream* Out)
{
    *Out << Drawing.Name;
}

void PrintTo(const TRefusal& Refusal, std::ostream* Out)
{
    *Out << Refusal.Name;
}

using TThreadCase = std::tuple<TDrawing, TRefusal, TCores>;

std::string ThreadCaseName(const testing::TestParamInfo<TThreadCase>& Row)
{
    return std::string(std::get<0>(Row.param).Name) + std::get<1>(Row.param).Name +
           CoresName(std::get<2>(Row.param));
}

// pthread_create refused after a number of threads, as when the address space or the process
// table is full: nothing waits for a thread that was never made.
class TDrawWithThreadsRefused : public testing::TestWithParam<TThreadCase> {};

TEST_P(TDrawWithThreadsRefused, EndsInAFileOrOneLine)
{
    const auto& [Drawing, Refusal, Cores] = GetParam();
    const bool CanDraw = Refusal.Allowed >= 2;
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString Target = Folder.filePath(Drawing.File);
    QStringList Arguments = Drawing.Arguments;
    Arguments.replaceInStrings(QStringLiteral("@"), Target);
    TChildLimits Limits;
    Limits.Cores = Cores;
    Limits.ThreadsAllowed = Refusal.Allowed;
    const TChildResult Result = RunChild(Program, Arguments, Limits);
    ASSERT_TRUE(Result.Ended) << "hung";
    ASSERT_FALSE(Result.Crashed) << Result.Error.toStdString();
    if (!CanDraw) {
        EXPECT_EQ(Result.ExitCode, 1);
        EXPECT_EQ(Result.Error.toStdString(),
                  QString(Drawing.Refusal).replace(QStringLiteral("@"), Target).toStdString());
        EXPECT_FALSE(!Drawing.File.isEmpty() && QFile::exists(Target));
        return;
    }
    EXPECT_EQ(Result.ExitCode, 0) << Result.Error.toStdString();
    EXPECT_EQ(Result.Error.toStdString(), "");
    QImageReader Written(Target);
    if (Drawing.File.endsWith(QLatin1StringView(".gif")))
        EXPECT_EQ(Written.imageCount(), 30);
    else
        EXPECT_EQ(Written.read().size(), QSize(4000, 3000));
}

// Every drawing with every refusal on every number of cores, but the window where it can draw:
// it stays open then, and the saves show that it draws.
std::vector<TThreadCase> ThreadCases()
{
    std::vector<TThreadCase> Cases;
    for (const TDrawing& Drawing : Drawings)
        for (const TRefusal& Refusal : Refusals)
            for (const TCores Cores : {TCores::One, TCores::Two, TCores::All})
                if (!Drawing.File.isEmpty() || Refusal.Allowed < 2)
                    Cases.emplace_back(Drawing, Refusal, Cores);
    return Cases;
}

INSTANTIATE_TEST_SUITE_P(Machines, TDrawWithThreadsRefused, testing::ValuesIn(ThreadCases()),
                         ThreadCaseName);

// An X server of the test's own, for what only a real display shows; its number is read from
// the descriptor Xvfb writes it to.
class TXServer {
public:
    TXServer()
    {
        const QString Server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (Server.isEmpty())
            return;
        m_server.start(Server, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (m_server.waitForReadyRead(ChildBoundSeconds * 1000))
            m_display = QStringLiteral(":") + QString::fromLatin1(m_server.readLine()).trimmed();
    }
    ~TXServer()
    {
        m_server.terminate();
        m_server.waitForFinished();
    }
    TXServer(const TXServer&) = delete;
    TXServer& operator=(const TXServer&) = delete;

    // Empty when there is no server.
    [[nodiscard]] const QString& Display() const { return m_display; }

private:
    QProcess m_server;
    QString m_display;
};

// The X connection's reader is a thread Qt starts with the application: without it the window
// would never hear of its input, so a refused one ends the program with one line too.
TEST(TWindowWithThreadsRefused, OnARealDisplayIsOneLine)
{
    const TXServer Server;
    if (Server.Display().isEmpty())
        GTEST_SKIP() << "no Xvfb (Debian package xvfb)";
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    Environment.insert(QStringLiteral("DISPLAY"), Server.Display());
    // libxkbcommon-x11 hands strndup a name that is not terminated within its buffer, which
    // AddressSanitizer's strict string checks report though strndup stops at the length given.
    if (UnderAddressSanitizer)
        Environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           Environment.value(QStringLiteral("ASAN_OPTIONS")) +
                               QStringLiteral(":strict_string_checks=0"));
    TChildLimits Limits;
    Limits.ThreadsAllowed = 0;
    const TChildResult Result = RunChild(Program, {}, Limits, Environment);
    ASSERT_TRUE(Result.Ended) << "hung";
    EXPECT_EQ(Result.ExitCode, 1);
    EXPECT_EQ(Result.Error.toStdString(), "gaussbell: The window cannot be shown: The system "
                                          "would not start a thread to draw with.\n");
}

} // namespace
