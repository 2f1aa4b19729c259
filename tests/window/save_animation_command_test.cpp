// SPDX-License-Identifier: GPL-3.0-or-later
// gaussbell --save-animation FILE [--size N], run as a script runs it: exit code, the one line
// on the error output, and what is left at FILE.
#include "fifo_reader.h"
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include <sys/stat.h>
#include <sys/sysmacros.h>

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

void PrintTo(const TCommandCase& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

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
    // The size is the option's: refused before anything is drawn.
    {"NegativeSize",
     {"--save-animation", "@/old.gif", "--size", "-1"},
     2,
     "gaussbell: --size: -1 is out of range: give 1 or more. See 'gaussbell --help'.",
     false,
     ""},
    {"SizeBeyondMemory",
     {"--save-animation", "@/old.gif", "--size", "2147483647"},
     1,
     "gaussbell: --size 2147483647: Out of memory.",
     false,
     ""},
    {"UnknownExtension",
     {"--save-animation", "@/bell.png"},
     1,
     "gaussbell: The animation could not be saved to @/bell.png: Only GIF (.gif), WebP (.webp), "
     "MP4 (.mp4) and WebM (.webm) animations can be written.",
     false,
     ""},
    {"MissingFolder",
     {"--save-animation", "@/missing/bell.gif"},
     1,
     "gaussbell: The animation could not be saved to @/missing/bell.gif: ",
     true,
     ""},
    // Past FFmpeg's area limit: the program's one line, without FFmpeg's own ("[IMGUTILS @
    // 0x...] Picture size 16384x16384 is invalid") before it.
    {"VideoPastFFmpegsArea",
     {"--save-animation", "@/bell.webm", "--width", "16383", "--height", "16383"},
     1,
     "gaussbell: The animation could not be saved to @/bell.webm: A frame of 16,383 × 16,383 "
     "pixels is too large for WebM: a video has at most 16,384 pixels a side, and (width + 128) × "
     "(height + 128) below 268,435,456, an odd side counting one more (16,254 × 16,254 at most "
     "as a square).",
     false,
     ""},
    {"OddSquareMadeOneLargerForVideo",
     {"--save-animation", "@/bell.mp4", "--width", "16255", "--height", "16255"},
     1,
     "gaussbell: The animation could not be saved to @/bell.mp4: A frame of 16,255 × 16,255 "
     "pixels is too large for MP4: a video has at most 16,384 pixels a side, and (width + 128) × "
     "(height + 128) below 268,435,456, an odd side counting one more (16,254 × 16,254 at most "
     "as a square).",
     false,
     ""},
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

    // Quiet on success also where the session has no runtime folder, as under cron or ssh.
    QProcess Program;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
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

// Quiet on success also where the session's runtime folder is open to all (mode 0777), which
// Qt warns of: the program keeps nothing there. Every save.
TEST(TSaveQuietly, WithARuntimeFolderOpenToAll)
{
    QTemporaryDir Folder, Runtime;
    ASSERT_TRUE(Folder.isValid() && Runtime.isValid());
    ASSERT_TRUE(QFile::setPermissions(
        Runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                            QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                            QFileDevice::WriteOther | QFileDevice::ExeOther));
    for (const char* Save :
         {"--save-animation=@/bell.gif", "--save-image=@/bell.png", "--save-sound=@/bell.wav"}) {
        SCOPED_TRACE(Save);
        QProcess Program;
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), Runtime.path());
        Program.setProcessEnvironment(Environment);
        Program.start(QStringLiteral(GAUSSBELL_PROGRAM),
                      {QString::fromLatin1(Save).replace(QLatin1Char('@'), Folder.path())});
        ASSERT_TRUE(Program.waitForFinished(120000));
        EXPECT_EQ(Program.exitCode(), 0);
        EXPECT_EQ(QString::fromUtf8(Program.readAllStandardError()).toStdString(), "");
    }
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"bell.gif", "bell.png", "bell.wav"}));
    // The folder kept its mode: Qt only warned of it.
    EXPECT_EQ(QFileInfo(Runtime.path()).permissions() & QFileDevice::WriteOther,
              QFileDevice::WriteOther);
}

TEST(TSaveAnimationHelp, ListsEveryOption)
{
    QProcess Program;
    Program.start(QStringLiteral(GAUSSBELL_PROGRAM), {QStringLiteral("--help")});
    ASSERT_TRUE(Program.waitForFinished(60000));
    EXPECT_EQ(Program.exitCode(), 0);
    const QString Help = QString::fromUtf8(Program.readAllStandardOutput());
    // The man page is made from this text: every option is there.
    for (const char* Option :
         {"--save-animation <file>", "--save-image <file>", "--size <n>", "--width <pixels>",
          "--height <pixels>", "--view <r,e,z>", "--transparent", "--speed <factor>", "--loop <n>",
          "--hold <seconds>", "--quality <name>", "--frame <a>", "--format <name>"})
        EXPECT_TRUE(Help.contains(QLatin1String(Option))) << Option;
}

// Targets that are not regular files, reached by name or through a link: written into in place
// as a stream, never replaced.
class TSpecialTarget : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    // Runs the export to Target; its exit code, and the error output in Error.
    int Export(const QString& Target, QString& Error)
    {
        QProcess Program;
        Program.start(QStringLiteral(GAUSSBELL_PROGRAM), {"--save-animation", Target});
        EXPECT_TRUE(Program.waitForFinished(120000));
        Error = QString::fromUtf8(Program.readAllStandardError());
        return Program.exitStatus() == QProcess::NormalExit ? Program.exitCode() : -1;
    }

    QTemporaryDir m_folder;
};

TEST_F(TSpecialTarget, AFullDeviceSaysSoAndStaysADevice)
{
    // The test's own full device where it may make one (root), so that a program that replaced
    // devices could not replace the system's; else a link to /dev/full, which only root could.
    const QString Target = m_folder.filePath(QStringLiteral("full.gif"));
    const bool OwnDevice =
        ::mknod(QFile::encodeName(Target).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0;
    if (!OwnDevice) {
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), Target));
    }
    QString Error;
    EXPECT_EQ(Export(Target, Error), 1);
    EXPECT_EQ(Error.toStdString(), QStringLiteral("gaussbell: The animation could not be saved to "
                                                  "%1: No space left on device\n")
                                       .arg(Target)
                                       .toStdString());
    struct stat Status {};
    ASSERT_EQ(::stat(QFile::encodeName(Target).constData(), &Status), 0);
    EXPECT_TRUE(S_ISCHR(Status.st_mode));
}

TEST_F(TSpecialTarget, AFifoGetsTheWholeAnimationAndStaysAFifo)
{
    const QString Fifo = m_folder.filePath(QStringLiteral("pipe.gif"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(Fifo).constData(), 0600), 0);
    TFifoReader Reader(Fifo);
    QString Error;
    const int Exit = Export(Fifo, Error);
    QByteArray Read = Reader.Take();
    EXPECT_EQ(Exit, 0) << Error.toStdString();
    EXPECT_EQ(Error.toStdString(), "");
    struct stat Status {};
    ASSERT_EQ(::stat(QFile::encodeName(Fifo).constData(), &Status), 0);
    EXPECT_TRUE(S_ISFIFO(Status.st_mode));
    QBuffer Buffer(&Read);
    QImageReader Decoded(&Buffer, "gif");
    EXPECT_EQ(Decoded.imageCount(), 30);
}

// A damaged video module (here a copy cut short, as an interrupted copy leaves it) beside a copy
// of the program: the first video is one line saying the encoder could not be loaded, and exit
// 1. Mapped as it is, a module shorter than its headers say ends the program by SIGBUS once a
// page past the file's end is touched. Cut inside the ELF header, inside its program headers,
// and inside its first two segments.
TEST(TDamagedVideoModule, IsOneLineNeverASignal)
{
    const QString Program = QStringLiteral(GAUSSBELL_PROGRAM);
    const QString Module = QDir(QStringLiteral(GAUSSBELL_MODULE_BUILD_DIR))
                               .filePath(QStringLiteral("gaussbell-video.so"));
    QFile Whole(Module);
    ASSERT_TRUE(Whole.open(QIODevice::ReadOnly)) << Module.toStdString();
    const QByteArray Bytes = Whole.readAll();
    // The module lies where the program looks for it, relative to the program's folder.
    const QString Relative = QFileInfo(Program).absoluteDir().relativeFilePath(
        QStringLiteral(GAUSSBELL_MODULE_BUILD_DIR));
    for (const qsizetype Cut : {qsizetype(32), qsizetype(200), qsizetype(2000), qsizetype(16000)}) {
        SCOPED_TRACE(testing::Message() << "cut at " << Cut << " bytes");
        ASSERT_LT(Cut, Bytes.size());
        QTemporaryDir Folder;
        ASSERT_TRUE(Folder.isValid());
        const QDir Bin(Folder.filePath(QStringLiteral("bin")));
        ASSERT_TRUE(QDir().mkpath(Bin.path()));
        const QString Copy = Bin.filePath(QStringLiteral("gaussbell"));
        ASSERT_TRUE(QFile::copy(Program, Copy));
        const QDir ModuleFolder(Bin.filePath(Relative));
        ASSERT_TRUE(QDir().mkpath(ModuleFolder.path()));
        QFile Damaged(ModuleFolder.filePath(QStringLiteral("gaussbell-video.so")));
        ASSERT_TRUE(Damaged.open(QIODevice::WriteOnly));
        ASSERT_EQ(Damaged.write(Bytes.left(Cut)), Cut);
        Damaged.close();

        const QString Target = Folder.filePath(QStringLiteral("bell.mp4"));
        QProcess Run;
        Run.start(Copy, {"--save-animation", Target});
        ASSERT_TRUE(Run.waitForFinished(60000));
        EXPECT_EQ(Run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(Run.exitCode(), 1);
        const QString Error = QString::fromUtf8(Run.readAllStandardError());
        const QString Start = QStringLiteral("gaussbell: The animation could not be saved to %1: "
                                             "The video encoder could not be loaded: ")
                                  .arg(Target);
        EXPECT_TRUE(Error.startsWith(Start) && Error.count(QLatin1Char('\n')) == 1 &&
                    Error.endsWith(QLatin1Char('\n')))
            << Error.toStdString();
        EXPECT_FALSE(QFile::exists(Target));
    }
}

} // namespace
