// SPDX-License-Identifier: GPL-3.0-or-later
// What the program has loaded when its window is first painted: the libraries of what only
// some runs need (sound, WAV files, videos, pictures in formats Qt reads through plugins) are
// loaded when first used, never at start. The program is run as a user starts it, with its
// start traced (window/start_trace.h), and its mappings read while it runs.
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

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
                                         TLaterLibrary{"GifReaderPlugin", "libqgif.so"},
                                         TLaterLibrary{"TiffReaderPlugin", "libqtiff.so"}),
                         [](const testing::TestParamInfo<TLaterLibrary>& Row) {
                             return std::string(Row.param.Name);
                         });

} // namespace
