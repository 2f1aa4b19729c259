// SPDX-License-Identifier: GPL-3.0-or-later
// The same save twice is the same file, byte for byte: every format the command line writes,
// the second time in a later second of the clock and in another process with random numbers of
// its own, so that neither the time of day nor a random identifier can hide in the file. With
// SOURCE_DATE_EPOCH set, a PDF carries that date and no other.
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>

namespace {

const QString Program = QStringLiteral(GAUSSBELL_PROGRAM);

struct TSave {
    const char* Name;
    QStringList Arguments; // "@" stands for the file
    const char* File;
};

void PrintTo(const TSave& Save, std::ostream* Out)
{
    *Out << Save.Name;
}

const TSave Saves[] = {
    {"Gif", {"--save-animation", "@"}, "bell.gif"},
    {"WebP", {"--save-animation", "@"}, "bell.webp"},
    {"Mp4", {"--save-animation", "@"}, "bell.mp4"},
    {"WebM", {"--save-animation", "@"}, "bell.webm"},
    {"Png", {"--save-image", "@"}, "bell.png"},
    {"Svg", {"--save-image", "@"}, "bell.svg"},
    {"Pdf", {"--save-image", "@"}, "bell.pdf"},
    {"Wav", {"--save-sound", "@"}, "bell.wav"},
    {"TactilePdf", {"--save-tactile", "@"}, "bell.pdf"},
    {"TactileSvg", {"--save-tactile", "@"}, "bell.svg"},
};

// The bytes of Save written with Environment; empty when the program failed.
QByteArray Written(const TSave& Save, const QString& File, const QProcessEnvironment& Environment)
{
    QStringList Arguments = Save.Arguments;
    Arguments.replaceInStrings(QStringLiteral("@"), File);
    QProcess Child;
    Child.setProcessEnvironment(Environment);
    Child.start(Program, Arguments);
    if (!Child.waitForFinished(30000) || Child.exitStatus() != QProcess::NormalExit ||
        Child.exitCode() != 0) {
        ADD_FAILURE() << Child.readAllStandardError().toStdString();
        return {};
    }
    QFile Read(File);
    return Read.open(QIODevice::ReadOnly) ? Read.readAll() : QByteArray();
}

QProcessEnvironment WithoutSourceDate()
{
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.remove(QStringLiteral("SOURCE_DATE_EPOCH"));
    Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return Environment;
}

class TSameOutputTwice : public testing::TestWithParam<TSave> {};

TEST_P(TSameOutputTwice, IsTheSameFile)
{
    const TSave& Save = GetParam();
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QProcessEnvironment Environment = WithoutSourceDate();
    const QByteArray First =
        Written(Save, Folder.filePath(QStringLiteral("1-") + Save.File), Environment);
    // Whatever time the first file holds, the second is written in a later second.
    const qint64 FirstEnded = QDateTime::currentSecsSinceEpoch();
    while (QDateTime::currentSecsSinceEpoch() == FirstEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const QByteArray Second =
        Written(Save, Folder.filePath(QStringLiteral("2-") + Save.File), Environment);
    ASSERT_FALSE(First.isEmpty());
    ASSERT_EQ(First.size(), Second.size());
    qsizetype Differs = 0;
    while (Differs < First.size() && First[Differs] == Second[Differs])
        ++Differs;
    EXPECT_EQ(Differs, First.size()) << "the files differ from byte " << Differs;
}

INSTANTIATE_TEST_SUITE_P(Formats, TSameOutputTwice, testing::ValuesIn(Saves),
                         [](const testing::TestParamInfo<TSave>& Row) {
                             return std::string(Row.param.Name);
                         });

// The still's PDF and the tactile picture's.
class TPdfDate : public testing::TestWithParam<TSave> {};

TEST_P(TPdfDate, ComesFromSourceDateEpoch)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    QProcessEnvironment Environment = WithoutSourceDate();
    Environment.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1700000000"));
    const TSave& Pdf = GetParam();
    const QByteArray Bytes = Written(Pdf, Folder.filePath(Pdf.File), Environment);
    // 1700000000 s after 1970 is 14 November 2023, 22:13:20 UTC.
    EXPECT_EQ(Bytes.count("/CreationDate"), 1);
    EXPECT_TRUE(Bytes.contains("/CreationDate (D:20231114221320Z)"));
    const QByteArray Plain =
        Written(Pdf, Folder.filePath(QStringLiteral("plain.pdf")), WithoutSourceDate());
    EXPECT_EQ(Plain.count("/CreationDate"), 0);
    EXPECT_EQ(Plain.size(), Bytes.size());
}

INSTANTIATE_TEST_SUITE_P(Pdfs, TPdfDate, testing::Values(Saves[6], Saves[8]),
                         [](const testing::TestParamInfo<TSave>& Row) {
                             return std::string(Row.param.Name);
                         });

} // namespace
