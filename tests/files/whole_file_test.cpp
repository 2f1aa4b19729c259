// SPDX-License-Identifier: GPL-3.0-or-later
// The writer against a disk that fills up or fails: whatever step fails, the target is left
// as it was, no temporary file stays behind, and the reason is the system's.
#include "whole_file.h"
#include "whole_file_fault.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>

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
    return QDir(Folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

QString SystemMessage(int Errno)
{
    return QString::fromLocal8Bit(std::strerror(Errno));
}

struct TFaultRow {
    const char* Name;
    TWriteFault Fault;
    int Errno; // what the user is told
};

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
            const TScopedWriteFault Fault(Row.Fault);
            Error = WriteWholeFile(Target, WriteContent);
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

using TStep = TWriteFault::TStep;

INSTANTIATE_TEST_SUITE_P(
    Steps, TWholeFileFault,
    ::testing::Values(TFaultRow{"DiskFullBeforeTheFirstByte", {TStep::ShortWrite, 0}, ENOSPC},
                      TFaultRow{"DiskFullInsideASmallWrite", {TStep::ShortWrite, 5}, ENOSPC},
                      TFaultRow{"DiskFullInsideTheLargeWrite", {TStep::ShortWrite, 20000}, ENOSPC},
                      TFaultRow{
                          "DiskFullAtTheLastByte", {TStep::ShortWrite, Content.size() - 1}, ENOSPC},
                      TFaultRow{"FlushOfTheBufferedRestFails", {TStep::Flush, 0}, ENOSPC},
                      TFaultRow{"CommitFails", {TStep::Commit, 0}, EACCES}),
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

} // namespace
