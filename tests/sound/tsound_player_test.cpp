// SPDX-License-Identifier: GPL-3.0-or-later
// The player on a machine without sound: it says so at once and nothing waits for a sound
// that cannot play. Its output is a module, loaded at the first question: Qt Multimedia is in
// the process only from then on.
#include "sonification.h"
#include "sound_module.h"
#include "tsound_player.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <vector>

namespace {

class TSoundPlayerWithoutOutput : public ::testing::Test {
protected:
    // The test machine has no sound card; a developer's may have a sound server, which this
    // hides: the one that libpulse is pointed at does not exist, and a named server is never
    // started on demand.
    static void SetUpTestSuite()
    {
        qputenv("PULSE_SERVER", "unix:/nonexistent/gaussbell-test");
        SetSoundModuleFolder(QStringLiteral(GAUSSBELL_MODULE_BUILD_DIR));
    }
};

// Whether a library whose file name begins with Name is mapped into this process.
bool Mapped(const char* Name)
{
    QFile Maps(QStringLiteral("/proc/self/maps"));
    return Maps.open(QIODevice::ReadOnly) && Maps.readAll().contains(QByteArray("/") + Name);
}

TEST_F(TSoundPlayerWithoutOutput, LoadsQtMultimediaAtTheFirstQuestionOnly)
{
    // The test binary links no Qt Multimedia of its own: what maps it is the module.
    const bool Before = Mapped("libQt6Multimedia.so");
    EXPECT_FALSE(TSoundPlayer::HasOutput());
    EXPECT_EQ(SoundModuleError(QStringLiteral("gaussbell-sound")).toStdString(), "");
    EXPECT_TRUE(Mapped("libQt6Multimedia.so"));
    if (Before)
        GTEST_SKIP() << "Qt Multimedia was mapped before: another test asked first";
}

TEST_F(TSoundPlayerWithoutOutput, PlaySaysSoAtOnceAndNothingWaits)
{
    EXPECT_FALSE(TSoundPlayer::HasOutput());
    const double Values[] = {0, 5, 10, 15, 20};
    for (std::vector<float> Sound : {SonifySeries(Values, {0, 20}), std::vector<float>()}) {
        SCOPED_TRACE(Sound.size());
        TSoundPlayer Player;
        QSignalSpy Finished(&Player, &TSoundPlayer::Finished);
        EXPECT_FALSE(Player.Play(std::move(Sound)));
        EXPECT_EQ(Player.Status(), TSoundPlayer::TStatus::NoOutput);
        EXPECT_FALSE(Player.Playing());
        // Nothing is under way that could end later.
        QCoreApplication::processEvents();
        EXPECT_EQ(Finished.count(), 0);
        Player.Stop();
        EXPECT_EQ(Player.Status(), TSoundPlayer::TStatus::NoOutput);
    }
}

} // namespace
