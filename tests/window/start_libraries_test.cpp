// SPDX-License-Identifier: GPL-3.0-or-later
// What the program has loaded when its window is first painted: the libraries of what only
// some runs need (sound, WAV files, videos, pictures in formats Qt reads through plugins) are
// loaded when first used, never at start. The program is run as a user starts it, with its
// start traced (window/start_trace.h), and its mappings read while it runs. A file saved from
// the command line loads neither Qt Widgets nor the window's module, and a damaged window
// module is one line, never a signal.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <string>

namespace {

struct TLaterLibrary {
    const char* Name;
    const char* File; // how the library's file name begins
};

void PrintTo(const TLaterLibrary& Library, std::ostream* Out)
{
    *Out << Library.Name;
}

class TAtStart : public testing::Test {
protected:
    // The program started, its window painted once: its mappings then.
    static void SetUpTestSuite()
    {
        QProcess Program;
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        Environment.insert(QStringLiteral("GAUSSBELL_TRACE_START"), QStringLiteral("1"));
        Program.setProcessEnvironment(Environment);
        Program.setReadChannel(QProcess::StandardError);
        Program.start(QStringLiteral(GAUSSBELL_PROGRAM), QStringList());
        ASSERT_TRUE(Program.waitForStarted(30000));
        QByteArray Told;
        while (!Told.contains("first paint") && Program.waitForReadyRead(30000))
            Told += Program.readAllStandardError();
        QFile Maps(QStringLiteral("/proc/%1/maps").arg(Program.processId()));
        if (Maps.open(QIODevice::ReadOnly))
            StartMaps = new QByteArray(Maps.readAll());
        Program.kill();
        Program.waitForFinished(30000);
        ASSERT_TRUE(Told.contains("first paint at ")) << Told.toStdString();
        ASSERT_TRUE(StartMaps && StartMaps->contains("libQt6Widgets.so"));
    }
    static void TearDownTestSuite() { delete StartMaps; }

    static inline QByteArray* StartMaps = nullptr;
};

class TNotAtStart : public TAtStart, public testing::WithParamInterface<TLaterLibrary> {};

TEST_P(TNotAtStart, IsNotLoadedBeforeTheFirstPaint)
{
    ASSERT_TRUE(StartMaps);
    EXPECT_FALSE(StartMaps->contains(QByteArray("/") + GetParam().File)) << GetParam().File;
}

INSTANTIATE_TEST_SUITE_P(Libraries, TNotAtStart,
                         testing::Values(TLaterLibrary{"QtMultimedia", "libQt6Multimedia.so"},
                                         TLaterLibrary{"PulseAudio", "libpulse"},
                                         TLaterLibrary{"SoundModule", "gaussbell-sound.so"},
                                         TLaterLibrary{"Libsndfile", "libsndfile.so"},
                                         TLaterLibrary{"WavModule", "gaussbell-wav.so"},
                                         TLaterLibrary{"FFmpeg", "libavcodec.so"},
                                         TLaterLibrary{"VideoModule", "gaussbell-video.so"},
                                         TLaterLibrary{"QtSvg", "libQt6Svg.so"},
                                         TLaterLibrary{"SvgModule", "gaussbell-svg.so"},
                                         TLaterLibrary{"GifReaderPlugin", "libqgif.so"},
                                         TLaterLibrary{"TiffReaderPlugin", "libqtiff.so"}),
                         [](const testing::TestParamInfo<TLaterLibrary>& Row) {
                             return std::string(Row.param.Name);
                         });

// A GIF saved to a FIFO: the program has made its application object, its worker threads and
// its chart, and waits for a reader to open the FIFO; its mappings then, and the whole file read
// after them.
TEST(TExportLibraries, ASavedFileLoadsNoWidgetsAndNoWindow)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString Fifo = Folder.filePath(QStringLiteral("bell.gif"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(Fifo).constData(), 0600), 0);
    QProcess Program;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    Program.setProcessEnvironment(Environment);
    Program.start(QStringLiteral(GAUSSBELL_PROGRAM),
                  {QStringLiteral("--save-animation"), Fifo, QStringLiteral("--size"),
                   QStringLiteral("100")});
    ASSERT_TRUE(Program.waitForStarted(30000));
    // The program blocks in opening the FIFO until it has a reader: the kernel names where it
    // waits (wait_for_partner).
    QByteArray Maps;
    for (int Tries = 0; Tries < 3000 && Maps.isEmpty(); ++Tries) {
        QFile Wchan(QStringLiteral("/proc/%1/wchan").arg(Program.processId()));
        if (Wchan.open(QIODevice::ReadOnly) && Wchan.readAll().contains("partner")) {
            QFile Mapped(QStringLiteral("/proc/%1/maps").arg(Program.processId()));
            if (Mapped.open(QIODevice::ReadOnly))
                Maps = Mapped.readAll();
        } else {
            ::usleep(10000);
        }
    }
    // The reader lets the program write and end.
    const int Reader = ::open(QFile::encodeName(Fifo).constData(), O_RDONLY);
    ASSERT_GE(Reader, 0);
    QByteArray Read;
    char Buffer[65536];
    for (ssize_t Got = 0; (Got = ::read(Reader, Buffer, sizeof Buffer)) > 0;)
        Read.append(Buffer, Got);
    ::close(Reader);
    ASSERT_TRUE(Program.waitForFinished(30000));
    EXPECT_EQ(Program.exitCode(), 0) << Program.readAllStandardError().toStdString();
    EXPECT_TRUE(Read.startsWith("GIF89a"));
    ASSERT_FALSE(Maps.isEmpty()) << "the program never waited for the FIFO's reader";
    EXPECT_TRUE(Maps.contains("libQt6Gui.so"));
    EXPECT_FALSE(Maps.contains("libQt6Widgets.so"));
    EXPECT_FALSE(Maps.contains("/gaussbell-window.so"));
    EXPECT_FALSE(Maps.contains("libQt6Svg.so"));
}

// A damaged window module (a copy cut short, as an interrupted copy leaves it) beside a copy of
// the program: the window is one line saying its module could not be loaded, and exit 1, never
// SIGBUS. A file saved from the command line does not need the module.
TEST(TDamagedWindowModule, IsOneLineNeverASignal)
{
    const QString Program = QStringLiteral(GAUSSBELL_PROGRAM);
    const QString Module = QDir(QStringLiteral(GAUSSBELL_MODULE_BUILD_DIR))
                               .filePath(QStringLiteral("gaussbell-window.so"));
    QFile Whole(Module);
    ASSERT_TRUE(Whole.open(QIODevice::ReadOnly)) << Module.toStdString();
    const QByteArray Bytes = Whole.readAll();
    const QString Relative = QFileInfo(Program).absoluteDir().relativeFilePath(
        QStringLiteral(GAUSSBELL_MODULE_BUILD_DIR));
    for (const qsizetype Cut : {qsizetype(32), qsizetype(200), qsizetype(2000), qsizetype(16000)}) {
        SCOPED_TRACE(testing::Message() << "cut at " << Cut << " bytes");
        QTemporaryDir Folder;
        ASSERT_TRUE(Folder.isValid());
        const QDir Bin(Folder.filePath(QStringLiteral("bin")));
        ASSERT_TRUE(QDir().mkpath(Bin.path()));
        const QString Copy = Bin.filePath(QStringLiteral("gaussbell"));
        ASSERT_TRUE(QFile::copy(Program, Copy));
        const QDir ModuleFolder(Bin.filePath(Relative));
        ASSERT_TRUE(QDir().mkpath(ModuleFolder.path()));
        QFile Damaged(ModuleFolder.filePath(QStringLiteral("gaussbell-window.so")));
        ASSERT_TRUE(Damaged.open(QIODevice::WriteOnly));
        ASSERT_EQ(Damaged.write(Bytes.left(Cut)), Cut);
        Damaged.close();

        QProcess Run;
        QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
        Environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        Run.setProcessEnvironment(Environment);
        Run.start(Copy, QStringList());
        ASSERT_TRUE(Run.waitForFinished(60000));
        EXPECT_EQ(Run.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(Run.exitCode(), 1);
        const QString Error = QString::fromUtf8(Run.readAllStandardError());
        EXPECT_TRUE(Error.startsWith(QStringLiteral("gaussbell: The window cannot be shown: its "
                                                    "module could not be loaded: ")) &&
                    Error.count(QLatin1Char('\n')) == 1 && Error.endsWith(QLatin1Char('\n')))
            << Error.toStdString();

        const QString Target = Folder.filePath(QStringLiteral("bell.png"));
        Run.start(Copy, {QStringLiteral("--save-image"), Target});
        ASSERT_TRUE(Run.waitForFinished(60000));
        EXPECT_EQ(Run.exitCode(), 0) << Run.readAllStandardError().toStdString();
        EXPECT_TRUE(QFileInfo(Target).size() > 0);
    }
}

} // namespace
