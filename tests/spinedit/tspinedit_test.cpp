// SPDX-License-Identifier: GPL-3.0-or-later
#include "spinedit_fixture.h"
#include "tspinedit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

namespace {

// Counts the events a widget receives that match, to see where an ignored event went.
class TEventCounter : public QObject {
public:
    explicit TEventCounter(std::function<bool(const QEvent&)> Matches)
        : m_matches(std::move(Matches))
    {
    }
    int Count = 0;

protected:
    bool eventFilter(QObject* /*Watched*/, QEvent* Event) override
    {
        if (m_matches(*Event))
            ++Count;
        // Lets the event go on to the watched widget, so that counting does not change where it
        // ends up.
        return false;
    }

private:
    std::function<bool(const QEvent&)> m_matches;
};

TEST_F(TSpinEditTest, StoredZeroShowsMinValue)
{
    EXPECT_EQ(Spin->text(), QStringLiteral("20"));
    EXPECT_EQ(Spin->Value(), 20);
}

struct TEntryCase {
    const char* Name;
    QString Entered;
    QString Shown;      // while the control has the focus
    std::int32_t Read;  // Value while the control has the focus
    QString ShownAfter; // after the focus moved to the button
    std::int32_t ReadAfter;
};

// Takes the way of leaving as a callback, since moving the focus needs the fixture's button. The
// order matters: the text is looked at before and after Value() is read, with the focus still in
// the control, and again once Leave has moved it.
void CheckEntry(const TSpinEdit& Spin, const TEntryCase& Case, const std::function<void()>& Leave)
{
    EXPECT_EQ(Spin.text(), Case.Shown);
    EXPECT_EQ(Spin.Value(), Case.Read);
    EXPECT_EQ(Spin.text(), Case.Shown) << "reading Value must not touch the text";
    Leave();
    EXPECT_EQ(Spin.text(), Case.ShownAfter);
    EXPECT_EQ(Spin.Value(), Case.ReadAfter);
}

// Typing is filtered a character at a time: 1a2b becomes 12, which is below the range and ends as
// 20. What gets through need not convert; 1.5 or a lone sign reads as the minimum, 20, and stays
// on show after the focus has gone. Text in range keeps its spelling, so 0030 is not rewritten as
// 30.
const TEntryCase TypedCases[] = {
    {"in range", "50", "50", 50, "50", 50},
    {"below range reads unclamped, clamps on focus loss", "5", "5", 5, "20", 20},
    {"zero", "0", "0", 0, "20", 20},
    {"negative", "-3", "-3", -3, "20", 20},
    {"above range", "150", "150", 150, "100", 100},
    {"cleared text stays empty", "", "", 20, "", 20},
    {"beyond 32 bits reads MinValue and stays", "99999999999", "99999999999", 20, "99999999999",
     20},
    {"decimal point typed but does not convert", "1.5", "1.5", 20, "1.5", 20},
    {"lone sign stays", "-", "-", 20, "-", 20},
    {"plus sign kept when in range", "+70", "+70", 70, "+70", 70},
    {"plus sign beyond range", "+101", "+101", 101, "100", 100},
    {"leading zeros kept when in range", "0030", "0030", 30, "0030", 30},
    {"letters refused", "1a2b", "12", 12, "20", 20},
    {"dollar refused, so hex cannot be typed", "$14", "14", 14, "20", 20},
    {"space refused", " 50", "50", 50, "50", 50},
    {"comma refused in the C locale", "4,5", "45", 45, "45", 45},
};

TEST_F(TSpinEditTest, TypedTextReadsAndClampsOnFocusLoss)
{
    for (const auto& Case : TypedCases) {
        SCOPED_TRACE(Case.Name);
        Type(Case.Entered);
        CheckEntry(*Spin, Case, [this] { ClickButton(); });
    }
}

// Pasting lets in what typing refuses, so hex can be tested here. $1E is 30, in range, and keeps
// its spelling; $FF is 255 and is replaced by a decimal 100. $FFFFFFFF reads as -1, not as a large
// number, so it ends at the minimum rather than the maximum.
const TEntryCase PastedCases[] = {
    {"hex after dollar, in range, keeps its spelling", "$1E", "$1E", 30, "$1E", 30},
    {"hex beyond range", "$FF", "$FF", 255, "100", 100},
    {"hex after x", "x64", "x64", 100, "x64", 100},
    {"hex after 0x below range", "0x5", "0x5", 5, "20", 20},
    {"negative hex", "-$14", "-$14", -20, "20", 20},
    {"leading spaces", "  50", "  50", 50, "  50", 50},
    {"leading tab does not convert", "\t50", "\t50", 20, "\t50", 20},
    {"trailing space does not convert", "50 ", "50 ", 20, "50 ", 20},
    {"trailing garbage", "50abc", "50abc", 20, "50abc", 20},
    {"letters", "abc", "abc", 20, "abc", 20},
    {"one beyond the largest int32", "2147483648", "2147483648", 20, "2147483648", 20},
    {"smallest int32", "-2147483648", "-2147483648", std::numeric_limits<std::int32_t>::min(), "20",
     20},
    {"hex all ones is -1", "$FFFFFFFF", "$FFFFFFFF", -1, "20", 20},
    {"full-width digits", QString::fromUtf16(u"\uFF15\uFF10"), QString::fromUtf16(u"\uFF15\uFF10"),
     20, QString::fromUtf16(u"\uFF15\uFF10"), 20},
};

TEST_F(TSpinEditTest, PastedTextIsNotFiltered)
{
    for (const auto& Case : PastedCases) {
        SCOPED_TRACE(Case.Name);
        Paste(Case.Entered);
        CheckEntry(*Spin, Case, [this] { ClickButton(); });
    }
}

TEST_F(TSpinEditTest, ChangedOnlyOnRealChanges)
{
    QSignalSpy Changes(Spin, &TSpinEdit::Changed);
    Type("5");
    // Typing may send more than one signal, as the old text is cleared first, so the count so far
    // is kept and the next check is relative to it.
    const auto AfterTyping = Changes.count();
    EXPECT_GE(AfterTyping, 1);
    ClickButton();
    EXPECT_EQ(Changes.count(), AfterTyping + 1) << "clamping 5 to 20 is one change";

    Type("50");
    const auto AfterInRange = Changes.count();
    ClickButton();
    EXPECT_EQ(Changes.count(), AfterInRange) << "50 is left alone";

    Spin->SetValue(50);
    EXPECT_EQ(Changes.count(), AfterInRange) << "setting the shown value again";
    Focus();
    QTest::keyClick(Spin, Qt::Key_Q);
    EXPECT_EQ(Changes.count(), AfterInRange) << "a refused key";
    QTest::keyClick(Spin, Qt::Key_Up);
    EXPECT_EQ(Changes.count(), AfterInRange + 1) << "a step";
}

struct TKeyCase {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
};

// Return and Enter are refused here because nothing is connected to Entered; with a receiver,
// Return clamps the text, as the Entered test below shows.
const TKeyCase RefusedKeys[] = {
    {"letter", Qt::Key_A, Qt::NoModifier},
    {"capital letter", Qt::Key_E, Qt::ShiftModifier},
    {"space", Qt::Key_Space, Qt::NoModifier},
    {"dollar", Qt::Key_Dollar, Qt::NoModifier},
    {"comma in the C locale", Qt::Key_Comma, Qt::NoModifier},
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
};

TEST_F(TSpinEditTest, RefusedKeysLeaveTheText)
{
    for (const auto& Case : RefusedKeys) {
        SCOPED_TRACE(Case.Name);
        // 5 is out of range, so a key that clamped the text would show up as 20.
        Type("5");
        TEventCounter ParentKeys([&Case](const QEvent& Event) {
            return Event.type() == QEvent::KeyPress &&
                   static_cast<const QKeyEvent&>(Event).key() == Case.Key;
        });
        // An ignored key event is passed on to the parent widget, so the window is where it would
        // turn up.
        Window.installEventFilter(&ParentKeys);
        QTest::keyClick(Spin, Case.Key, Case.Modifiers);
        Window.removeEventFilter(&ParentKeys);
        EXPECT_EQ(Spin->text(), QStringLiteral("5"));
        EXPECT_TRUE(Spin->hasFocus()) << "refusing must not clamp or move the focus";
        EXPECT_EQ(ParentKeys.Count, 0) << "a refused key is used up, not passed on";
    }
}

TEST_F(TSpinEditTest, ReturnWithAReceiverBringsTheTextIntoRangeAndIsTold)
{
    // The spy counts as a receiver, and that is what makes Return act here instead of being
    // refused.
    QSignalSpy Entered(Spin, &TSpinEdit::Entered);
    for (const auto& [Typed, Shown] : {std::pair{"5", "20"}, std::pair{"55", "55"},
                                       std::pair{"500", "100"}, std::pair{"x", "x"}}) {
        SCOPED_TRACE(Typed);
        Entered.clear();
        Paste(QString::fromLatin1(Typed)); // pasting is not filtered
        QTest::keyClick(Spin, Qt::Key_Return);
        EXPECT_EQ(Spin->text(), QString::fromLatin1(Shown));
        EXPECT_EQ(Entered.count(), 1);
        EXPECT_TRUE(Spin->hasFocus());
    }
}

struct TEditCase {
    const char* Name;
    std::function<void(QWidget*)> Keys;
    QString Expected;
};

const TEditCase EditingKeys[] = {
    {"Backspace", [](QWidget* W) { QTest::keyClick(W, Qt::Key_Backspace); }, "5"},
    {"Home then Delete",
     [](QWidget* W) {
         QTest::keyClick(W, Qt::Key_Home);
         QTest::keyClick(W, Qt::Key_Delete);
     },
     "0"},
    {"Ctrl+A then Ctrl+X",
     [](QWidget* W) {
         QTest::keyClick(W, Qt::Key_A, Qt::ControlModifier);
         QTest::keyClick(W, Qt::Key_X, Qt::ControlModifier);
     },
     ""},
    {"Ctrl+A, Ctrl+C, End, Ctrl+V",
     [](QWidget* W) {
         QTest::keyClick(W, Qt::Key_A, Qt::ControlModifier);
         QTest::keyClick(W, Qt::Key_C, Qt::ControlModifier);
         // Drops the selection and puts the cursor at the end; without it the paste would replace
         // the selected 50 and the text would read 50 again.
         QTest::keyClick(W, Qt::Key_End);
         QTest::keyClick(W, Qt::Key_V, Qt::ControlModifier);
     },
     "5050"},
};

TEST_F(TSpinEditTest, EditingKeysKeepWorking)
{
    for (const auto& Case : EditingKeys) {
        SCOPED_TRACE(Case.Name);
        Type("50");
        Case.Keys(Spin);
        EXPECT_EQ(Spin->text(), Case.Expected);
    }
}

TEST_F(TSpinEditTest, UndoTakesBackTyping)
{
    Focus();
    // The click that gives the focus also places the cursor, so End is needed for the 7 to land
    // behind 20.
    QTest::keyClick(Spin, Qt::Key_End);
    QTest::keyClicks(Spin, "7");
    ASSERT_EQ(Spin->text(), QStringLiteral("207"));
    QTest::keyClick(Spin, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Spin->text(), QStringLiteral("20"));
}

TEST_F(TSpinEditTest, CutPutsTheTextOnTheClipboard)
{
    Type("50");
    SelectAll();
    QTest::keyClick(Spin, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("50"));
}

TEST_F(TSpinEditTest, TypingAcceptsTheLocaleDecimalSeparator)
{
    Spin->setLocale(QLocale(QLocale::German, QLocale::Germany));
    // In the German locale the comma is the decimal separator and goes in, while the point is
    // refused; in the C locale it is the other way round, and 4,5 ends as 45.
    Type("1,5.");
    EXPECT_EQ(Spin->text(), QStringLiteral("1,5"));
    EXPECT_EQ(Spin->Value(), 20);
}

TEST_F(TSpinEditTest, InputMethodCommitDropsRefusedCharacters)
{
    Type("");
    QInputMethodEvent Event;
    // An input method delivers a whole string without key presses, so the filter has to work on
    // the commit as well: the a is dropped, 1 and 2 stay.
    Event.setCommitString(QStringLiteral("1a2"));
    QApplication::sendEvent(Spin, &Event);
    EXPECT_EQ(Spin->text(), QStringLiteral("12"));
}

struct TStepCase {
    const char* Name;
    QString From; // pasted, so any text can be the start
    bool Up;
    QString Expected;
};

// A step reads the text, adds or subtracts one and clamps: 5 up is 6, then 20. Text that does not
// convert reads as 20, so up gives 21, and down gives 19, clamped back to 20. $1E is 30 and comes
// out as a decimal 31. At the two int32 limits a sum formed in 32 bits would overflow before it
// could be clamped.
const TStepCase StepCases[] = {
    {"up in range", "20", true, "21"},
    {"down in range", "50", false, "49"},
    {"down at MinValue stays", "20", false, "20"},
    {"up at MaxValue stays", "100", true, "100"},
    {"up from below range clamps", "5", true, "20"},
    {"up from negative clamps", "-3", true, "20"},
    {"down from above range clamps", "150", false, "100"},
    {"up from unparsable steps from MinValue", "abc", true, "21"},
    {"down from unparsable", "abc", false, "20"},
    {"up from hex", "$1E", true, "31"},
    {"up from the largest int32 does not overflow", "2147483647", true, "100"},
    {"down from the smallest int32 does not overflow", "-2147483648", false, "20"},
};

TEST_F(TSpinEditTest, ArrowButtonsStepAndClamp)
{
    for (const auto& Case : StepCases) {
        SCOPED_TRACE(Case.Name);
        Paste(Case.From);
        ClickArrow(Case.Up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown);
        EXPECT_EQ(Spin->text(), Case.Expected);
    }
}

TEST_F(TSpinEditTest, UpDownKeysStepAndClamp)
{
    for (const auto& Case : StepCases) {
        SCOPED_TRACE(Case.Name);
        Paste(Case.From);
        QTest::keyClick(Spin, Case.Up ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_EQ(Spin->text(), Case.Expected);
    }
}

struct TPageCase {
    const char* Name;
    QString From;
    std::int32_t Increment;
    Qt::Key Key;
    QString Expected;
};

// A page is ten times the increment, then clamped: 95 + 10 is 105 and becomes 100, and with an
// increment of 5 the page is 50, so 20 becomes 70.
const TPageCase PageCases[] = {
    {"page up is ten steps", "20", 1, Qt::Key_PageUp, "30"},
    {"page up clamps", "95", 1, Qt::Key_PageUp, "100"},
    {"page down clamps", "25", 1, Qt::Key_PageDown, "20"},
    {"page up from unparsable", "abc", 1, Qt::Key_PageUp, "30"},
    {"up uses the increment", "20", 5, Qt::Key_Up, "25"},
    {"page up uses ten increments", "20", 5, Qt::Key_PageUp, "70"},
};

TEST_F(TSpinEditTest, PageKeysAndIncrement)
{
    for (const auto& Case : PageCases) {
        SCOPED_TRACE(Case.Name);
        // Set for every row, as the control is shared and would keep the increment of the row
        // before.
        ASSERT_TRUE(Spin->setProperty("Increment", Case.Increment));
        Paste(Case.From);
        QTest::keyClick(Spin, Case.Key);
        EXPECT_EQ(Spin->text(), Case.Expected);
    }
}

TEST_F(TSpinEditTest, HoldingAnArrowRepeats)
{
    Paste("20");
    QTest::mousePress(Spin, Qt::LeftButton, {}, ArrowCentre(QStyle::SC_SpinBoxUp));
    // A single step gives 21, so 23 needs at least two more with the button held. Ten seconds is
    // the limit for a slow machine; the wait ends as soon as the value is there.
    const bool Repeated = QTest::qWaitFor([this] { return Spin->Value() >= 23; }, 10000);
    QTest::mouseRelease(Spin, Qt::LeftButton, {}, ArrowCentre(QStyle::SC_SpinBoxUp));
    EXPECT_TRUE(Repeated) << "text " << Spin->text().toStdString();
}

TEST_F(TSpinEditTest, WheelWithoutFocusGoesToTheParent)
{
    TEventCounter ParentWheels([](const QEvent& Event) { return Event.type() == QEvent::Wheel; });
    Window.installEventFilter(&ParentWheels);
    Type("50");
    // Takes the focus away; 50 is in range, so leaving does not alter the text and a change could
    // come from the wheel alone.
    ClickButton();
    Wheel(1);
    EXPECT_EQ(Spin->text(), QStringLiteral("50"));
    EXPECT_FALSE(Spin->hasFocus()) << "the wheel must not take the focus";
    EXPECT_EQ(ParentWheels.Count, 1);
}

TEST_F(TSpinEditTest, WheelWithFocusSteps)
{
    Type("50");
    Wheel(1);
    EXPECT_EQ(Spin->text(), QStringLiteral("51"));
    // Three notches arrive as one event with an angle of -360 and must count as three steps: 51 to
    // 48.
    Wheel(-3);
    EXPECT_EQ(Spin->text(), QStringLiteral("48"));
}

// The bounds cross here, 20 over 10, so no number satisfies both, and 5 and 50 must both end as
// 20. A plain std::clamp is no way to get this: it requires that the lower bound does not exceed
// the upper.
TEST(TSpinEdit, MinValueWinsOverALowerMaxValue)
{
    TSpinEdit Spin;
    Spin.SetMaxValue(10);
    Spin.SetMinValue(20);
    Spin.SetValue(5);
    EXPECT_EQ(Spin.text(), QStringLiteral("20"));
    Spin.SetValue(50);
    EXPECT_EQ(Spin.text(), QStringLiteral("20"));
}

// Asks the style how wide the text part would be if the control had the size of its hint. The
// frame and all sub-controls are switched on, so the room they take is not counted as room for
// text.
[[nodiscard]] int EditFieldWidth(const TSpinEdit& Spin)
{
    QStyleOptionSpinBox Option;
    Option.initFrom(&Spin);
    Option.rect = QRect(QPoint(), Spin.sizeHint());
    Option.subControls = QStyle::SC_All;
    Option.frame = true;
    return Spin.style()
        ->subControlRect(QStyle::CC_SpinBox, &Option, QStyle::SC_SpinBoxEditField, &Spin)
        .width();
}

TEST(TSpinEdit, SizeHintFitsTheWiderBound)
{
    TSpinEdit Narrow;
    Narrow.SetMinValue(20);
    TSpinEdit Wide;
    // The smallest int32 has eleven characters, as many as an int32 can take, so the hint has to
    // follow the minimum here and not just the maximum.
    Wide.SetMinValue(std::numeric_limits<std::int32_t>::min());
    EXPECT_GT(Wide.sizeHint().width(), Narrow.sizeHint().width());
    EXPECT_GE(EditFieldWidth(Wide), Wide.fontMetrics().horizontalAdvance("-2147483648"));
    EXPECT_GE(EditFieldWidth(Narrow), Narrow.fontMetrics().horizontalAdvance("100"));
}

TEST(TSpinEdit, SizeHintFollowsTheFont)
{
    TSpinEdit Small;
    TSpinEdit Large;
    QFont Font = Large.font();
    // Tripled so that the difference is far larger than a pixel of rounding; height and width must
    // both grow with the font.
    Font.setPointSizeF(Font.pointSizeF() * 3);
    Large.setFont(Font);
    EXPECT_GT(Large.sizeHint().height(), Small.sizeHint().height());
    EXPECT_GT(Large.sizeHint().width(), Small.sizeHint().width());
}

} // namespace
