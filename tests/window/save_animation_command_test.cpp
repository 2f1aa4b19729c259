// SPDX-License-Identifier: GPL-3.0-or-later
// gaussbell --save-animation FILE [--size N], run as a script runs it: exit code, the one line
// on the error output, and what is left at FILE.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct TCommandCase {
    const char* Name;
    // Arguments; "@" stands for the scratch folder.
    QStringList Arguments;
    int ExitCode;
    // The error output: the exact line, or its start when the system words the reason.
    QString ErrorLine;
    bool ErrorIsPrefix;
    // The animation written, relative to the folder; empty when no file is to be there.
    QString Written;
    bool NoDisplay = false;
};

const QString Old = QStringLiteral("an earlier file");

const TCommandCase CommandCases[] = {
    {"Gif", {"--save-animation", "@/bell.gif"}, 0, "", false, "bell.gif"},
    {"WebPAtSize30",
     {"--save-animation", "@/bell.webp", "--size", "30"},
     0,
     "",
     false,
     "bell.webp"},
    {"Mp4", {"--save-animation", "@/bell.mp4"}, 0, "", false, "bell.mp4"},
    {"HexadecimalSize",
     {"--save-animation", "@/bell.gif", "--size", "$14"},
     0,
     "",
     false,
     "bell.gif"},
    {"SpacesAndNonAscii",
     {"--save-animation", "@/Glocke für Folien.gif"},
     0,
     "",
     false,
     "Glocke für Folien.gif"},
    {"NoDisplay", {"--save-animation", "@/bell.gif"}, 0, "", false, "bell.gif", true},
    {"NegativeSize",
     {"--save-animation", "@/old.gif", "--size", "-1"},
     1,
     "Range check error.",
     false,
     ""},
    {"SizeBeyondMemory",
     {"--save-animation", "@/old.gif", "--size", "2147483647"},
     1,
     "Out of memory.",
     false,
     ""},
    {"UnknownExtension",
     {"--save-animation", "@/bell.png"},
     1,
     "The animation could not be saved to @/bell.png: Only GIF (.gif), WebP (.webp), MP4 "
     "(.mp4) and WebM (.webm) animations can be written.",
     false,
     ""},
    {"MissingFolder",
     {"--save-animation", "@/missing/bell.gif"},
     1,
     "The animation could not be saved to @/missing/bell.gif: ",
     true,
     ""},
    {"SizeNotANumber",
     {"--save-animation", "@/old.gif", "--size", "twenty"},
     1,
     "--size: \"twenty\" is not a 32-bit integer.",
     false,
     ""},
    {"SizeWithoutFile", {"--size", "20"}, 1, "--size goes with --save-animation.", false, ""},
};

class TSaveAnimationCommand : public ::testing::TestWithParam<TCommandCase> {};

TEST_P(TSaveAnimationCommand, ExitsWithItsLine)
{
    const TCommandCase& C = GetParam();
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString Root = Folder.path();
    // An existing file a failure must leave as it was.
    {
        QFile Existing(Root + QStringLiteral("/old.gif"));
        ASSERT_TRUE(Existing.open(QIODevice::WriteOnly));
        Existing.write(Old.toUtf8());
    }
    QStringList Arguments;
    for (const QString& Argument : C.Arguments)
        Arguments << QString(Argument).replace(QLatin1Char('@'), Root);

    // Qt warns on the error output where the session has no runtime folder; a desktop has one.
    QTemporaryDir RuntimeFolder;
    ASSERT_TRUE(RuntimeFolder.isValid());
    QProcess Program;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), RuntimeFolder.path());
    if (C.NoDisplay) {
        Environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        Environment.remove(QStringLiteral("DISPLAY"));
        Environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }
    Program.setProcessEnvironment(Environment);
    Program.start(QStringLiteral(GAUSSBELL_PROGRAM), Arguments);
    ASSERT_TRUE(Program.waitForFinished(120000));
    EXPECT_EQ(Program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(Program.exitCode(), C.ExitCode);
    const QString Error = QString::fromUtf8(Program.readAllStandardError());
    const QString Line =
        QString(C.ErrorLine).replace(QLatin1Char('@'), QDir::toNativeSeparators(Root));
    if (C.ErrorLine.isEmpty())
        EXPECT_EQ(Error.toStdString(), "");
    else if (C.ErrorIsPrefix)
        EXPECT_TRUE(Error.startsWith(Line) && Error.count(QLatin1Char('\n')) == 1 &&
                    Error.endsWith(QLatin1Char('\n')) && Error.size() > Line.size() + 1)
            << Error.toStdString();
    else
        EXPECT_EQ(Error.toStdString(), (Line + QLatin1Char('\n')).toStdString());
    EXPECT_EQ(Program.readAllStandardOutput(), QByteArray());

    // Nothing but the old file and what was written.
    QStringList Expected{QStringLiteral("old.gif")};
    if (!C.Written.isEmpty() && C.Written != Expected.front())
        Expected << C.Written;
    Expected.sort();
    EXPECT_EQ(QDir(Root).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
              Expected);
    QFile Existing(Root + QStringLiteral("/old.gif"));
    ASSERT_TRUE(Existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(Existing.readAll()), Old);
    const QString Written = Root + QLatin1Char('/') + C.Written;
    if (C.Written.endsWith(QStringLiteral(".mp4"))) {
        // That the name reached the video writer; the video itself is tests/animation's.
        QProcess Probe;
        Probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "stream=codec_name",
                                                "-of", "csv=p=0", Written});
        ASSERT_TRUE(Probe.waitForFinished(60000));
        EXPECT_EQ(Probe.readAllStandardOutput().trimmed(), "h264");
    } else if (!C.Written.isEmpty()) {
        QImageReader Reader(Written);
        EXPECT_EQ(Reader.imageCount(), 30) << Reader.errorString().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, TSaveAnimationCommand, ::testing::ValuesIn(CommandCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(TSaveAnimationHelp, ListsBothOptions)
{
    QProcess Program;
    Program.start(QStringLiteral(GAUSSBELL_PROGRAM), {QStringLiteral("--help")});
    ASSERT_TRUE(Program.waitForFinished(60000));
    EXPECT_EQ(Program.exitCode(), 0);
    const QString Help = QString::fromUtf8(Program.readAllStandardOutput());
    EXPECT_TRUE(Help.contains(QStringLiteral("--save-animation <file>"))) << Help.toStdString();
    EXPECT_TRUE(Help.contains(QStringLiteral("--size <n>"))) << Help.toStdString();
}

} // namespace
