// SPDX-License-Identifier: GPL-3.0-or-later
// The data cursor's sound where the machine has a sound output: a server of the test's own
// with a null sink. S plays the series under the cursor, and the sound stops when the chart
// loses the focus, as the keys go elsewhere; the cursor waits for their return.
#include "chart_test_support.h"
#include "null_sound_server.h"

#include "chart_explorer.h"
#include "sound_module.h"
#include "tchart.h"
#include "tsound_player.h"

#include <QWidget>
#include <QtGlobal>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace chart_test;

namespace {

class TExplorerSound : public ::testing::Test {
protected:
    // Qt Multimedia looks for the output once, at its first question: the server is named
    // before any.
    static void SetUpTestSuite()
    {
        // This binary is not where the program is: the sound module is where the build put it.
        SetSoundModuleFolder(QStringLiteral(GAUSSBELL_MODULE_BUILD_DIR));
        Server = std::make_unique<TNullSoundServer>();
        if (!Server->Address().isEmpty())
            qputenv("PULSE_SERVER", Server->Address().toUtf8());
    }
    static void TearDownTestSuite() { Server.reset(); }

    static inline std::unique_ptr<TNullSoundServer> Server;
};

// The chart on a window with another control to take the focus, exploring, with S pressed:
// the series plays for 2.5 s unless something stops it.
std::unique_ptr<QWidget> WindowPlayingASeries(TChart*& Chart, QWidget*& Other)
{
    auto Window = std::make_unique<QWidget>();
    Chart = MakeChart().release();
    Chart->setParent(Window.get());
    FillBell(*Chart, 20, 30);
    Other = new QWidget(Window.get());
    Other->setFocusPolicy(Qt::StrongFocus);
    Other->setGeometry(0, 260, 100, 20);
    Window->resize(400, 290);
    Window->show();
    Window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    Chart->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(Chart, Qt::Key_Return);
    EXPECT_TRUE(Chart->Explorer().Exploring());
    QTest::keyClick(Chart, Qt::Key_S);
    return Window;
}

TEST_F(TExplorerSound, StopsWhenTheChartLosesTheFocus)
{
    ASSERT_FALSE(Server->Address().isEmpty()) << Server->Error().toStdString();
    ASSERT_TRUE(TSoundPlayer::HasOutput());
    TChart* Chart = nullptr;
    QWidget* Other = nullptr;
    const std::unique_ptr<QWidget> Window = WindowPlayingASeries(Chart, Other);
    TSoundPlayer& Player = Chart->Explorer().Player();
    ASSERT_TRUE(Player.Playing());
    QTest::qWait(100);
    ASSERT_TRUE(Player.Playing());

    Other->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(Player.Playing());
    EXPECT_EQ(Player.Status(), TSoundPlayer::TStatus::Idle);
    EXPECT_TRUE(Chart->Explorer().Exploring());
    // Back on the chart the cursor goes on where it was: S plays, and S again stops.
    Chart->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Chart, Qt::Key_S);
    EXPECT_TRUE(Player.Playing());
    QTest::keyClick(Chart, Qt::Key_S);
    EXPECT_FALSE(Player.Playing());
}

// The window closed while the sound plays takes the sound and its output with it, whatever
// deletion of an output is still waiting for the event loop.
TEST_F(TExplorerSound, GoesWithAChartClosedWhileItPlays)
{
    ASSERT_FALSE(Server->Address().isEmpty()) << Server->Error().toStdString();
    TChart* Chart = nullptr;
    QWidget* Other = nullptr;
    std::unique_ptr<QWidget> Window = WindowPlayingASeries(Chart, Other);
    ASSERT_TRUE(Chart->Explorer().Player().Playing());
    Window.reset();
    QTest::qWait(50);
}

} // namespace
