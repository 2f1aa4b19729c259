// SPDX-License-Identifier: GPL-3.0-or-later
// The writer against a disk that fills up or fails: whatever step fails, the target is left
// as it was, no temporary file stays behind, and the reason is the system's.
#include "failing_disk.h"
#include "fifo_reader.h"
#include "no_unnamed_files.h"
#include "whole_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <ostream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// More than QFileDevice's buffer, in pieces of several sizes, the largest written in one call
// as QSvgGenerator writes its body.
const QByteArray Content = [] {
    QByteArray Bytes;
    for (int I = 0; I < 50000; ++I)
        Bytes.append(char('a' + I % 26));
    return Bytes;
}();
const QByteArray OldContent = "the good file the user had\n";

TError WriteContent(QIODevice& Device)
{
    // Results ignored on purpose, as some writers do: the writer must notice by itself.
    (void)Device.write(Content.left(10));
    (void)Device.write(Content.mid(10, 990));
    (void)Device.write(Content.mid(1000));
    return {};
}

QByteArray ReadAll(const QString& FileName)
{
    QFile File(FileName);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

QStringList Entries(const QTemporaryDir& Folder)
{
    return QDir(Folder.path())
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

QString SystemMessage(int Errno)
{
    return QString::fromLocal8Bit(std::strerror(Errno));
}

// Small writes that QFileDevice keeps in its buffer until the flush: a limit inside the last
// of them is met only by the flush of the buffered rest.
TError WriteInSmallPieces(QIODevice& Device)
{
    for (qsizetype At = 0; At < 30000; At += 100)
        (void)Device.write(Content.mid(At, 100));
    return {};
}

struct TFaultRow {
    const char* Name;
    TDiskFault Fault;
    TError (*Body)(QIODevice&);
    int Errno; // what the user is told
};

void PrintTo(const TFaultRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

class TWholeFileFault : public ::testing::TestWithParam<TFaultRow> {};

TEST_P(TWholeFileFault, LeavesTheTargetAsItWasAndSaysWhy)
{
    const TFaultRow& Row = GetParam();
    for (const bool Existing : {false, true}) {
        SCOPED_TRACE(Existing ? "over an existing file" : "a new file");
        QTemporaryDir Folder;
        ASSERT_TRUE(Folder.isValid());
        const QString Target = Folder.filePath("picture.bin");
        if (Existing) {
            QFile Old(Target);
            ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
            ASSERT_EQ(Old.write(OldContent), OldContent.size());
        }
        TError Error;
        {
            const TFailingDisk Disk(Folder.path(), Row.Fault);
            Error = WriteWholeFile(Target, Row.Body);
        }
        EXPECT_EQ(Error.Kind(), TError::TKind::Write);
        EXPECT_EQ(Error.Reason(), SystemMessage(Row.Errno));
        EXPECT_EQ(QFile::exists(Target), Existing);
        if (Existing) {
            EXPECT_EQ(ReadAll(Target), OldContent);
        }
        EXPECT_EQ(Entries(Folder), Existing ? QStringList{"picture.bin"} : QStringList{});
    }
}

using TKind = TDiskFault::TKind;

INSTANTIATE_TEST_SUITE_P(
    Steps, TWholeFileFault,
    ::testing::Values(
        TFaultRow{"DiskFullBeforeTheFirstByte", {TKind::Full, 0}, WriteContent, ENOSPC},
        TFaultRow{"DiskFullInsideASmallWrite", {TKind::Full, 5}, WriteContent, ENOSPC},
        TFaultRow{"DiskFullInsideTheLargeWrite", {TKind::Full, 20000}, WriteContent, ENOSPC},
        TFaultRow{"DiskFullAtTheLastByte", {TKind::Full, Content.size() - 1}, WriteContent, ENOSPC},
        TFaultRow{"FlushOfTheBufferedRestFails", {TKind::Full, 24576}, WriteInSmallPieces, ENOSPC},
        TFaultRow{"CommitFails", {TKind::NameRefused}, WriteContent, EACCES}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(WholeFile, WritesEveryByteAndLeavesNoTemporaryFile)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString Target = Folder.filePath("picture.bin");
    for (const bool Existing : {false, true}) {
        SCOPED_TRACE(Existing ? "over an existing file" : "a new file");
        const TError Error = WriteWholeFile(Target, WriteContent);
        ASSERT_FALSE(Error) << Error.Reason().toStdString();
        EXPECT_EQ(ReadAll(Target), Content);
        EXPECT_EQ(Entries(Folder), QStringList{"picture.bin"});
    }
}

TEST(WholeFile, ABodyThatFailsLeavesNothingAndItsReasonIsGiven)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString Target = Folder.filePath("picture.bin");
    const TError Error = WriteWholeFile(Target, [](QIODevice& Device) {
        (void)Device.write(Content);
        return TError(TError::TKind::Encoder, QStringLiteral("The encoder gave up."));
    });
    EXPECT_EQ(Error.Kind(), TError::TKind::Encoder);
    EXPECT_EQ(Error.Reason(), "The encoder gave up.");
    EXPECT_EQ(Entries(Folder), QStringList{});
}

TEST(WholeFile, AFolderThatIsMissingIsTheSystemsReason)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    bool BodyRan = false;
    const TError Error = WriteWholeFile(Folder.filePath("missing/picture.bin"), [&](QIODevice&) {
        BodyRan = true;
        return TError();
    });
    EXPECT_FALSE(BodyRan);
    EXPECT_TRUE(Error.Reason().contains(SystemMessage(ENOENT))) << Error.Reason().toStdString();
    EXPECT_EQ(Entries(Folder), QStringList{});
}

// The system's own limit beside the failing disk above: RLIMIT_FSIZE makes every write beyond a
// chosen byte of a file fail with "File too large", as a full disk fails it, without root;
// SIGXFSZ, which would end the process, is ignored meanwhile.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t Bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit Limit = m_previous;
        Limit.rlim_cur = Bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &Limit) == 0;
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_signal);
    }
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;
    [[nodiscard]] bool Set() const { return m_set; }

private:
    rlimit m_previous{};
    void (*m_signal)(int) = nullptr;
    bool m_set = false;
};

struct TLimitRow {
    const char* Name;
    rlim_t AtByte;
    TError (*Body)(QIODevice&);
};

void PrintTo(const TLimitRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

class TWholeFileOnAFullFileSystem : public ::testing::TestWithParam<TLimitRow> {};

TEST_P(TWholeFileOnAFullFileSystem, LeavesTheTargetAsItWasAndGivesTheSystemsReason)
{
    const TLimitRow& Row = GetParam();
    for (const bool Existing : {false, true}) {
        SCOPED_TRACE(Existing ? "over an existing file" : "a new file");
        QTemporaryDir Folder;
        ASSERT_TRUE(Folder.isValid());
        const QString Target = Folder.filePath("picture.bin");
        if (Existing) {
            QFile Old(Target);
            ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
            ASSERT_EQ(Old.write(OldContent), OldContent.size());
        }
        TError Error;
        {
            const TFileSizeLimit Limit(Row.AtByte);
            ASSERT_TRUE(Limit.Set());
            Error = WriteWholeFile(Target, Row.Body);
        }
        EXPECT_EQ(Error.Kind(), TError::TKind::Write);
        EXPECT_EQ(Error.Reason(), SystemMessage(EFBIG));
        EXPECT_EQ(QFile::exists(Target), Existing);
        if (Existing) {
            EXPECT_EQ(ReadAll(Target), OldContent);
        }
        EXPECT_EQ(Entries(Folder), Existing ? QStringList{"picture.bin"} : QStringList{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, TWholeFileOnAFullFileSystem,
    ::testing::Values(TLimitRow{"BeforeTheFirstByte", 0, WriteContent},
                      TLimitRow{"InsideASmallWrite", 5, WriteContent},
                      TLimitRow{"InsideTheLargeWrite", 20000, WriteContent},
                      TLimitRow{"AtTheLastByte", rlim_t(Content.size() - 1), WriteContent},
                      TLimitRow{"InTheBufferedRest", 24576, WriteInSmallPieces}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST(WholeFile, ADeviceIsWrittenIntoAndAFullOneSaysSo)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    // A full device of the test's own where it may make one (root): a writer that replaced
    // devices would otherwise replace the system's /dev/full. Else a link to that one, as a
    // user's "latest.gif" pointing at a device would be; only root could replace it.
    const QString Target = Folder.filePath("full.bin");
    const bool OwnDevice =
        ::mknod(QFile::encodeName(Target).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0;
    if (!OwnDevice) {
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), Target));
    }
    const TError Error = WriteWholeFile(Target, WriteContent);
    EXPECT_EQ(Error.Kind(), TError::TKind::Write);
    EXPECT_EQ(Error.Reason(), SystemMessage(ENOSPC));
    struct stat Status {};
    ASSERT_EQ(::stat(QFile::encodeName(Target).constData(), &Status), 0);
    EXPECT_TRUE(S_ISCHR(Status.st_mode));
    EXPECT_EQ(Entries(Folder), QStringList{"full.bin"});
}

TEST(WholeFile, AFifoGetsEveryByteAndStaysAFifo)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString Fifo = Folder.filePath("pipe.bin");
    ASSERT_EQ(::mkfifo(QFile::encodeName(Fifo).constData(), 0600), 0);
    TFifoReader Reader(Fifo);
    const TError Error = WriteWholeFile(Fifo, WriteContent);
    QByteArray Read = Reader.Take();
    EXPECT_FALSE(Error) << Error.Reason().toStdString();
    EXPECT_EQ(Read, Content);
    struct stat Status {};
    ASSERT_EQ(::stat(QFile::encodeName(Fifo).constData(), &Status), 0);
    EXPECT_TRUE(S_ISFIFO(Status.st_mode));
}

TEST(WholeFile, AReplacedFileKeepsItsPermissions)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString Target = Folder.filePath("picture.bin");
    for (const mode_t Mode : {mode_t(0604), mode_t(0444)}) {
        SCOPED_TRACE(Mode);
        {
            QFile Old(Target);
            ASSERT_TRUE(Old.open(QIODevice::WriteOnly)) << Old.errorString().toStdString();
            ASSERT_EQ(Old.write(OldContent), OldContent.size());
        }
        ASSERT_EQ(::chmod(QFile::encodeName(Target).constData(), Mode), 0);
        const TError Error = WriteWholeFile(Target, WriteContent);
        if (Mode == 0444 && ::geteuid() != 0) {
            // A read-only file is refused to anyone but root, and left as it was.
            EXPECT_TRUE(Error);
        } else {
            ASSERT_FALSE(Error) << Error.Reason().toStdString();
            EXPECT_EQ(ReadAll(Target), Content);
        }
        struct stat Status {};
        ASSERT_EQ(::stat(QFile::encodeName(Target).constData(), &Status), 0);
        EXPECT_EQ(Status.st_mode & 07777, Mode);
        ASSERT_EQ(::chmod(QFile::encodeName(Target).constData(), 0644), 0);
    }
}

TEST(WholeFile, ACancelBeforeTheCommitLeavesTheTargetAsItWas)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString Target = Folder.filePath("picture.bin");
    {
        QFile Old(Target);
        ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
        ASSERT_EQ(Old.write(OldContent), OldContent.size());
    }
    int Asked = 0;
    const TError Error = WriteWholeFile(Target, WriteContent, [&] { return ++Asked > 0; });
    EXPECT_EQ(Asked, 1);
    EXPECT_EQ(Error.Kind(), TError::TKind::Cancelled);
    EXPECT_EQ(ReadAll(Target), OldContent);
    EXPECT_EQ(Entries(Folder), QStringList{"picture.bin"});
}

TEST(WholeFile, ACommitThatFailsIsReportedAndLeavesNothing)
{
    // The file being written has no name until the commit (Linux's O_TMPFILE), so its folder
    // can be taken away meanwhile: the finished file then has nowhere to go.
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString Inner = Folder.filePath("gone");
    ASSERT_TRUE(QDir().mkdir(Inner));
    const TError Error = WriteWholeFile(Inner + "/picture.bin", [&](QIODevice& Device) {
        (void)WriteContent(Device);
        return QDir().rmdir(Inner) ? TError() : TError(TError::TKind::Write, "still in use");
    });
    EXPECT_EQ(Error.Kind(), TError::TKind::Write);
    EXPECT_EQ(Error.Reason(), SystemMessage(ENOENT)) << Error.Reason().toStdString();
    EXPECT_EQ(Entries(Folder), QStringList{});
}

// A process ended at once (a second signal) calls RemoveUnfinishedFile from its handler: the
// temporary file of the write in progress goes, and the target stays the file it was. A
// temporary file of no name (O_TMPFILE) would go with the process anyway; on a file system
// without such files it has a name beside the target, and is removed by it. Once the write is
// over, whether it succeeded or not, nothing is left to remove.
struct TUnfinishedRow {
    const char* Name;
    bool Named; // the temporary file has a name
};

void PrintTo(const TUnfinishedRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

class TUnfinishedWrite : public ::testing::TestWithParam<TUnfinishedRow> {};

TEST_P(TUnfinishedWrite, IsRemovedAndTheTargetLeftAsItWas)
{
    const TUnfinishedRow& Row = GetParam();
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString Target = Folder.filePath("picture.bin");
    {
        QFile Old(Target);
        ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
        ASSERT_EQ(Old.write(OldContent), OldContent.size());
    }
    const TUnnamedFilesRefused Refused(Row.Named);
    QStringList During;
    QStringList After;
    const TError Error = WriteWholeFile(Target, [&](QIODevice& Device) {
        (void)WriteContent(Device);
        During = Entries(Folder);
        RemoveUnfinishedFile();
        After = Entries(Folder);
        // The process would end here; the write is given up instead.
        return TError::Cancelled();
    });
    EXPECT_EQ(Error.Kind(), TError::TKind::Cancelled);
    EXPECT_EQ(During.size(), Row.Named ? 2 : 1) << During.join(' ').toStdString();
    EXPECT_EQ(After, QStringList{"picture.bin"});
    EXPECT_EQ(ReadAll(Target), OldContent);

    // A write that is over leaves nothing to remove: not the target it became.
    ASSERT_FALSE(WriteWholeFile(Target, WriteContent));
    RemoveUnfinishedFile();
    EXPECT_EQ(ReadAll(Target), Content);
    EXPECT_EQ(Entries(Folder), QStringList{"picture.bin"});
}

INSTANTIATE_TEST_SUITE_P(Rows, TUnfinishedWrite,
                         ::testing::Values(TUnfinishedRow{"WithoutAName", false},
                                           TUnfinishedRow{"NamedBesideTheTarget", true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
