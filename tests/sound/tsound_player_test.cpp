// SPDX-License-Identifier: GPL-3.0-or-later
// The player on a machine without sound: it says so at once and nothing waits for a sound
// that cannot play.
#include "sonification.h"
#include "tsound_player.h"

#include <QCoreApplication>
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
    static void SetUpTestSuite() { qputenv("PULSE_SERVER", "unix:/nonexistent/gaussbell-test"); }
};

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
