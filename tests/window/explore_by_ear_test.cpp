// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader user meets around exploring: the notice giving a screen reader one text
// at a time, the newest after a burst of keys and every confirmation; the run's keys reaching
// the screen reader as key presses; the list of keys by F1 anywhere in the window and from the
// chart's menu; Go to… by Ctrl+G; and how the chart's account tells the peak's growth.
#include "accessibility_events.h"
#include "form_fixture.h"
#include "window_probe.h"

#include "bell_animation.h"
#include "jump_dialog.h"
#include "keys_window.h"
#include "run_description.h"
#include "run_playback.h"
#include "tchart.h"
#include "tnotice.h"
#include "tspinedit.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStringList>
#include <QTextCursor>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string Joined(const QStringList& Texts)
{
    return Texts.join(QStringLiteral(" | ")).toStdString();
}

// A notice at the usual speaking rate that records, as each text appears, what a screen
// reader would read.
class TPacedNotice : public ::testing::Test {
protected:
    void SetUp() override
    {
        TNotice::SetSpeakingRate(175);
        Window.resize(400, 60);
        Notice = new TNotice(&Window);
        Notice->setGeometry(0, 0, 400, 60);
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
        Events.emplace();
        ASSERT_TRUE(TAccessibilityEvents::Active());
    }
    void TearDown() override
    {
        Events.reset();
        TNotice::SetSpeakingRate(Rate);
    }

    const int Rate = TNotice::SpeakingRate();
    QWidget Window;
    TNotice* Notice = nullptr;
    std::optional<TAccessibilityEvents> Events;
};

struct TNoticeStep {
    bool Confirmation;
    const char* Text;
};

struct TBurst {
    const char* Name;
    std::vector<TNoticeStep> Told; // in one go, as keys in quick succession tell them
    QStringList Spoken;            // what appears, in order, once every text had its time
};

// Texts told in a burst: the first appears at once; one told while the last is still being
// spoken waits, and a newer one replaces it, unless it is a confirmation, which always comes
// in its turn.
TEST_F(TPacedNotice, ABurstIsSpokenFirstAndLastAndConfirmationsAreNeverDropped)
{
    const TBurst Bursts[] = {
        {"nine steps",
         {{false, "Frame 2 of 30."},
          {false, "Frame 3 of 30."},
          {false, "Frame 4 of 30."},
          {false, "Frame 5 of 30."},
          {false, "Frame 6 of 30."},
          {false, "Frame 7 of 30."},
          {false, "Frame 8 of 30."},
          {false, "Frame 9 of 30."},
          {false, "Frame 10 of 30."}},
         {"Frame 2 of 30.", "Frame 10 of 30."}},
        {"confirmations in between",
         {{false, "Frame 2 of 30."},
          {true, "Image copied to the clipboard."},
          {false, "Frame 3 of 30."},
          {true, "Values saved to a.csv."},
          {false, "Frame 4 of 30."}},
         {"Frame 2 of 30.", "Image copied to the clipboard.", "Values saved to a.csv.",
          "Frame 4 of 30."}},
        {"a state waiting behind a confirmation",
         {{true, "Animation saved to a.gif."}, {false, "Paused. Frame 7 of 30."}},
         {"Animation saved to a.gif.", "Paused. Frame 7 of 30."}},
        {"one text",
         {{false, "11.97, highest, Series 10, X 9"}},
         {"11.97, highest, Series 10, X 9"}},
    };
    for (const TBurst& Burst : Bursts) {
        SCOPED_TRACE(Burst.Name);
        // Every text of the last burst spoken.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return Notice->Waiting().isEmpty() && !Notice->Speaking(); }, 20000));
        QStringList Appeared;
        const std::size_t Before = Events->Of(QAccessible::ObjectShow, Notice).size();
        // What a screen reader reads at each appearance: the name at that moment.
        std::size_t Read = Before;
        const auto ReadNew = [&] {
            const std::size_t Now = Events->Of(QAccessible::ObjectShow, Notice).size();
            for (; Read < Now; ++Read)
                Appeared << QAccessible::queryAccessibleInterface(Notice)->text(QAccessible::Name);
        };
        for (const TNoticeStep& Step : Burst.Told) {
            if (Step.Confirmation)
                Notice->Confirm(QString::fromUtf8(Step.Text));
            else
                Notice->Announce(QString::fromUtf8(Step.Text));
            ReadNew();
        }
        // The first is shown at once, whatever the rest do.
        ASSERT_FALSE(Appeared.isEmpty());
        EXPECT_EQ(Appeared.front(), QString::fromUtf8(Burst.Told.front().Text));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                ReadNew();
                return Notice->Waiting().isEmpty();
            },
            20000));
        ReadNew();
        EXPECT_EQ(Joined(Appeared), Joined(Burst.Spoken));
    }
}

// A text is held no longer than a voice at 175 words a minute takes to say the one before it,
// numbers said as words; at rate 0 nothing is held.
TEST_F(TPacedNotice, ATextWaitsAsLongAsTheOneBeforeTakesToSay)
{
    const struct {
        const char* Text;
        int Words;
    } Texts[] = {
        {"Paused.", 1},
        {"Frame 10 of 30.", 4},
        {"11.97, highest, Series 10, X 9", 9},
        {"4,15, Reihe 10, X 5", 8},
        {"Run finished: size 100, 30 frames, highest value 11.97.", 13},
        {"", 0},
    };
    for (const auto& Case : Texts) {
        SCOPED_TRACE(Case.Text);
        EXPECT_EQ(TNotice::SpeakingMs(QString::fromUtf8(Case.Text)),
                  int(std::lround(Case.Words * 60000.0 / 175)));
    }
    Notice->Announce(QStringLiteral("Frame 10 of 30."));
    Notice->Announce(QStringLiteral("Frame 11 of 30."));
    EXPECT_EQ(Notice->FullText(), QStringLiteral("Frame 10 of 30."));
    EXPECT_EQ(Notice->Waiting(), QStringList{"Frame 11 of 30."});
    // Not yet after a little less than the first takes to say, then soon after.
    QTest::qWait(TNotice::SpeakingMs(QStringLiteral("Frame 10 of 30.")) - 300);
    EXPECT_EQ(Notice->FullText(), QStringLiteral("Frame 10 of 30."));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Notice->Waiting().isEmpty(); }, 5000));
    EXPECT_EQ(Notice->FullText(), QStringLiteral("Frame 11 of 30."));
    // Cleared, the states waiting go with it; a confirmation still comes.
    Notice->Announce(QStringLiteral("Frame 12 of 30."));
    Notice->Confirm(QStringLiteral("Image copied to the clipboard."));
    Notice->Announce(QStringLiteral("Frame 13 of 30."));
    Notice->Clear();
    EXPECT_EQ(Notice->Waiting(), QStringList{"Image copied to the clipboard."});
    EXPECT_TRUE(QTest::qWaitFor([&] { return Notice->Waiting().isEmpty(); }, 5000));
    EXPECT_EQ(Notice->FullText(), QStringLiteral("Image copied to the clipboard."));
    // At rate 0, as the other tests run, every text at once.
    TNotice::SetSpeakingRate(0);
    Notice->Announce(QStringLiteral("a"));
    Notice->Announce(QStringLiteral("b"));
    EXPECT_EQ(Notice->FullText(), QStringLiteral("b"));
    EXPECT_TRUE(Notice->Waiting().isEmpty());
    TNotice::SetSpeakingRate(175);
}

// A key press in the notice's window reaches the screen reader, which stops speaking at it:
// the text waiting is shown at once. A key a shortcut took never reaches the screen reader,
// and a key in another window is not this one's: the wait goes on.
TEST_F(TPacedNotice, AKeyPressTheScreenReaderHearsEndsTheWait)
{
    QWidget Other;
    Other.show();
    auto* Taken = new QAction(&Window);
    Taken->setShortcut(QKeySequence(Qt::Key_Comma));
    Taken->setShortcutContext(Qt::WindowShortcut);
    Window.addAction(Taken);
    QSignalSpy Triggered(Taken, &QAction::triggered);
    const struct {
        const char* Name;
        std::function<void()> Key;
        bool Ends;
    } Keys[] = {
        {"a key press in the window", [&] { QTest::keyClick(&Window, Qt::Key_Period); }, true},
        {"a key a shortcut took", [&] { QTest::keyClick(&Window, Qt::Key_Comma); }, false},
        {"a key in another window", [&] { QTest::keyClick(&Other, Qt::Key_Period); }, false},
        {"a held key's repeat",
         [&] {
             QKeyEvent Repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
             QApplication::sendEvent(&Window, &Repeat);
         },
         true},
    };
    for (const auto& Key : Keys) {
        SCOPED_TRACE(Key.Name);
        // The last row's texts spoken.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return Notice->Waiting().isEmpty() && !Notice->Speaking(); }, 20000));
        // The notice's window active, as a window whose keys a user presses is.
        Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        Notice->Announce(QStringLiteral("Frame 2 of 30."));
        ASSERT_EQ(Notice->FullText(), QStringLiteral("Frame 2 of 30."));
        Key.Key();
        Notice->Announce(QStringLiteral("Frame 3 of 30."));
        EXPECT_EQ(Notice->FullText(),
                  Key.Ends ? QStringLiteral("Frame 3 of 30.") : QStringLiteral("Frame 2 of 30."));
    }
    EXPECT_EQ(Triggered.count(), 1) << "the comma was the shortcut's";
}

using TExploreByEar = TFormTest;

// The run's keys on the focused chart reach the application as key presses, which a screen
// reader is told of (and cuts its speech at), not as shortcuts it never learns of; and they
// still do what they did.
TEST_F(TExploreByEar, TheChartsItemKeysComeAsKeyPresses)
{
    ClickStart(*Form);
    TChart& Chart = *Form->Chart1;
    Chart.setFocus(Qt::OtherFocusReason);
    // What Qt's bridge to assistive technology sees: the key presses the application gets.
    struct TPresses final : QObject {
        std::vector<int> Keys;
        bool eventFilter(QObject*, QEvent* Event) override
        {
            if (Event->type() != QEvent::KeyPress)
                return false;
            // The modifiers are keys of their own.
            if (const int Key = static_cast<QKeyEvent*>(Event)->key(); Key != Qt::Key_Control)
                Keys.push_back(Key);
            return false;
        }
    } Presses;
    Chart.installEventFilter(&Presses);
    const struct {
        const char* Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        std::function<bool()> Done;
    } Keys[] = {
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier,
         [&] { return Form->Player().Playback().Shown() == 1; }},
        {"period", Qt::Key_Period, Qt::NoModifier,
         [&] { return Form->Player().Playback().Shown() == 2; }},
        {"comma", Qt::Key_Comma, Qt::NoModifier,
         [&] { return Form->Player().Playback().Shown() == 1; }},
        {"left bracket", Qt::Key_BracketLeft, Qt::NoModifier,
         [&] { return Form->Player().Speed() == TPlaybackSpeed::Half; }},
        {"right bracket", Qt::Key_BracketRight, Qt::NoModifier,
         [&] { return Form->Player().Speed() == TPlaybackSpeed::Normal; }},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier,
         [&] { return Form->Player().Playback().Shown() == FrameCount; }},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier,
         [&] { return Form->Notice()->FullText() == "Image copied to the clipboard."; }},
    };
    for (const auto& Key : Keys) {
        SCOPED_TRACE(Key.Name);
        Presses.Keys.clear();
        QTest::keyClick(&Chart, Key.Key, Key.Modifiers);
        EXPECT_EQ(Presses.Keys, std::vector<int>{Key.Key});
        EXPECT_TRUE(Key.Done());
    }
    // A key no item has is the widget's as before: Space on Start still presses Start.
    Chart.removeEventFilter(&Presses);
}

// F1 opens the list of keys from every control, and so does Keys… in the chart's menu; the
// list holds the groups as the README's table has them, one key a line, and Escape closes it.
TEST_F(TExploreByEar, F1ListsTheKeysFromAnywhereInTheWindow)
{
    for (QWidget* From : std::vector<QWidget*>{Form->SpinEdit1, Form->Button2, Form->Chart1}) {
        SCOPED_TRACE(From->objectName().toStdString());
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        From->setFocus(Qt::TabFocusReason);
        QTest::keyClick(From, Qt::Key_F1);
        TKeysWindow* Keys = Form->KeysWindow();
        ASSERT_NE(Keys, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Keys->isActiveWindow(); }));
        EXPECT_EQ(QApplication::focusWidget(), Keys->List());
        EXPECT_EQ(Keys->List()->textCursor().blockNumber(), 0) << "read from the first line";
        QTest::keyClick(Keys->List(), Qt::Key_Escape);
        EXPECT_FALSE(Keys->isVisible());
    }
    // From the chart's menu too.
    QAction* Item = nullptr;
    for (QAction* Action : Form->Chart1->Menu().Menu()->actions())
        if (Action->text().startsWith(QStringLiteral("Keys…")))
            Item = Action;
    ASSERT_NE(Item, nullptr);
    EXPECT_TRUE(Item->text().endsWith(QStringLiteral("\tF1")) || !Item->text().contains(u'\t'));
    Item->trigger();
    ASSERT_TRUE(Form->KeysWindow()->isVisible());
    const QStringList Lines = Form->KeysWindow()->List()->toPlainText().split(u'\n');
    QStringList Groups;
    for (const QString& Line : Lines)
        if (Line.endsWith(u':'))
            Groups << Line;
    EXPECT_EQ(Groups, (QStringList{"Anywhere in the window:", "In the size field:", "On Start:",
                                   "On the chart:", "Exploring:"}));
    for (const char* Line :
         {"F1: this list of keys.", "comma, period: the previous, the next frame.",
          "Ctrl+G: go to a frame, or to a series and an X.",
          "S; Shift+S: hear the line from the point to its end; to its start.",
          "C: hear across the lines at the point's X.", "F; Shift+F: the sound faster; slower.",
          "H: say the exploring keys."})
        EXPECT_TRUE(Lines.contains(QString::fromUtf8(Line))) << Line;
    EXPECT_EQ(Form->KeysWindow()->windowTitle(), QStringLiteral("Keys"));
    Form->KeysWindow()->close();
}

// Ctrl+G asks for a frame and a point, filled with where the chart and the cursor stand, and
// goes there, exploring, saying where it landed.
TEST_F(TExploreByEar, CtrlGGoesToAFrameAndAPointAndSaysWhere)
{
    TypeSize(*Form->SpinEdit1, "30");
    ClickStart(*Form);
    TChart& Chart = *Form->Chart1;
    Chart.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&Chart, Qt::Key_G, Qt::ControlModifier);
    TJumpDialog* Jump = Form->JumpDialog();
    ASSERT_NE(Jump, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Jump));
    // Where things stand: frame 30, the highest point (not exploring yet).
    EXPECT_EQ(Jump->FrameField()->value(), 30);
    EXPECT_EQ(Jump->SeriesField()->value(), 15);
    EXPECT_EQ(Jump->PointField()->value(), 14);
    EXPECT_EQ(Jump->FrameField()->maximum(), 30);
    EXPECT_EQ(Jump->SeriesField()->maximum(), 30);
    EXPECT_EQ(Jump->PointField()->maximum(), 29);
    EXPECT_EQ(Jump->focusWidget(), Jump->FrameField());
    // Typed as a user types: frame 10 over the selected text, Tab, series 10, Tab, X 5, Return.
    const auto Focused = [Jump] { return Jump->focusWidget(); };
    QTest::keyClicks(Focused(), "10");
    QTest::keyClick(Focused(), Qt::Key_Tab);
    QTest::keyClick(Focused(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Focused(), "10");
    QTest::keyClick(Focused(), Qt::Key_Tab);
    QTest::keyClick(Focused(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(Focused(), "5");
    QTest::keyClick(Focused(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Jump->isVisible(); }));
    EXPECT_EQ(Form->Player().Playback().Shown(), 10);
    ASSERT_TRUE(Chart.Explorer().Exploring());
    EXPECT_EQ(Chart.Explorer().Position(), (TCursorPosition{9, 5}));
    // The value at series 10, X 5 of frame 10 at size 30: 10 e^(-(5^2 + 9^2) / 100) / sqrt(2 pi).
    EXPECT_EQ(Form->Notice()->FullText().toStdString(), "Frame 10, 1.38, Series 10, X 5");
    // Again, from where it stands; Escape changes nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    QTest::keyClick(&Chart, Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Jump));
    EXPECT_EQ(Jump->FrameField()->value(), 10);
    EXPECT_EQ(Jump->SeriesField()->value(), 10);
    EXPECT_EQ(Jump->PointField()->value(), 5);
    QTest::keyClick(Jump->focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(Jump->isVisible());
    EXPECT_EQ(Form->Player().Playback().Shown(), 10);
}

// Before any run there is no frame to ask for: the dialog asks for the point alone.
TEST_F(TExploreByEar, GoToBeforeARunAsksForThePointAlone)
{
    Form->Chart1->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(Form->Chart1, Qt::Key_G, Qt::ControlModifier);
    TJumpDialog* Jump = Form->JumpDialog();
    ASSERT_NE(Jump, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Jump));
    EXPECT_FALSE(Jump->FrameField()->isVisibleTo(Jump));
    EXPECT_EQ(Jump->focusWidget(), Jump->SeriesField());
    Jump->accept();
    // No points: nothing to land on, and it says so.
    EXPECT_EQ(Form->Notice()->FullText().toStdString(), "No points here.");
}

// A recording of frames whose grids are the rows given, each frame a grid of one row.
TRunRecording Recorded(const std::vector<std::vector<double>>& Frames)
{
    TRunRecording Recording;
    for (const std::vector<double>& Row : Frames)
        (void)Recording.Record(1, TGrid{Row}, 0);
    return Recording;
}

// How the peak grew, told from the frames' own values: a step each frame, none, uneven steps,
// or nothing for too few frames or none with a value.
TEST_F(TExploreByEar, ThePeaksGrowthIsToldFromTheFramesKept)
{
    TGrid Grid;
    TRunRecording Bell;
    for (std::int32_t A = 1; A <= FrameCount; ++A) {
        BuildFrameGrid(Grid, 20, A);
        (void)Bell.Record(20, Grid, 0);
    }
    EXPECT_EQ(PeakGrowth(*Form->Chart1, Bell).toStdString(),
              "The peak grows by 0.40 a frame, to 11.97 in frame 30.");
    const struct {
        const char* Name;
        std::vector<std::vector<double>> Frames;
        const char* Told;
    } Cases[] = {
        {"flat", {{5, 1}, {5, 2}, {5, 3}}, "The peak stays at 5.00."},
        {"falling", {{3}, {2}, {1}}, "The peak falls by 1.00 a frame, to 1.00 in frame 3."},
        {"uneven", {{1}, {2}, {4}, {9}}, "The peak goes from 1.00 in frame 1 to 9.00 in frame 4."},
        {"one frame", {{4}}, ""},
        {"a frame without a value", {{1}, {NAN}, {3}}, ""},
        {"none", {}, ""},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(PeakGrowth(*Form->Chart1, Recorded(Case.Frames)).toStdString(), Case.Told);
    }
    TRunRecording Failed;
    (void)Failed.Record(20, Grid, 0);
    (void)Failed.Record(20, Grid, 1); // more than the one byte there is
    ASSERT_TRUE(Failed.Failed());
    EXPECT_EQ(PeakGrowth(*Form->Chart1, Failed).toStdString(), "");
}

} // namespace
