// SPDX-License-Identifier: GPL-3.0-or-later
// The size control as a screen reader sees it and drives it, through Qt's in-process
// accessibility.
#include "accessibility_events.h"
#include "spinedit_fixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QSignalSpy>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Drives the size control through the interfaces that assistive technology uses and checks the
// result on the control itself. The fixture's control has a range of 20 to 100; a test types a
// start text, acts through the text, value or action interface, then compares the shown text, the
// value read or the signals sent. Setting a value is held to the rules of typing: it may stand out
// of range until the focus leaves, and it can be undone. Stepping is compared with a click on the
// arrow from the same start text.
class TSpinEditAccessibleTest : public TSpinEditTest {
protected:
    [[nodiscard]] QAccessibleInterface* Interface() const
    {
        return QAccessible::queryAccessibleInterface(Spin);
    }
    // Passes a missing interface on as null, so a test can stop at an ASSERT_NE instead of
    // crashing here.
    [[nodiscard]] QAccessibleValueInterface* Values() const
    {
        QAccessibleInterface* Found = Interface();
        return Found ? Found->valueInterface() : nullptr;
    }
    [[nodiscard]] QAccessibleActionInterface* Actions() const
    {
        QAccessibleInterface* Found = Interface();
        return Found ? Found->actionInterface() : nullptr;
    }
};

TEST_F(TSpinEditAccessibleTest, IsASpinBoxWithItsTextAsValueText)
{
    Spin->setAccessibleName(QStringLiteral("Size"));
    QAccessibleInterface* Found = Interface();
    ASSERT_NE(Found, nullptr);
    EXPECT_EQ(Found->role(), QAccessible::SpinBox);
    EXPECT_EQ(Found->text(QAccessible::Name), QStringLiteral("Size"));
    // The leading zero tells two readings apart: the number would be announced as 42, the text as
    // 042.
    Type(QStringLiteral("042"));
    EXPECT_EQ(Found->text(QAccessible::Value), QStringLiteral("042"));
}

TEST_F(TSpinEditAccessibleTest, TextReadsAsTheFieldShowsIt)
{
    Type(QStringLiteral("4217"));
    QAccessibleTextInterface* Text = Interface()->textInterface();
    ASSERT_NE(Text, nullptr);
    EXPECT_EQ(Text->characterCount(), 4);
    EXPECT_EQ(Text->text(0, 4), QStringLiteral("4217"));
    // The end offset is exclusive: 1 to 3 in 4217 covers the characters at 1 and 2.
    EXPECT_EQ(Text->text(1, 3), QStringLiteral("21"));
    EXPECT_EQ(Text->cursorPosition(), 4);

    Text->setSelection(0, 1, 3);
    // No offset is -1, so a call that left either variable unset would fail the comparison below.
    int Start = -1, End = -1;
    Text->selection(0, &Start, &End);
    EXPECT_EQ(Text->selectionCount(), 1);
    EXPECT_EQ(std::pair(Start, End), std::pair(1, 3));
    EXPECT_EQ(Spin->findChild<QLineEdit*>()->selectedText(), QStringLiteral("21"));
    Text->removeSelection(0);
    EXPECT_EQ(Text->selectionCount(), 0);
    Text->setCursorPosition(2);
    EXPECT_EQ(Spin->findChild<QLineEdit*>()->cursorPosition(), 2);

    // Characters sit left to right within the control, and a point on one finds it.
    const QRect Screen(Spin->mapToGlobal(QPoint(0, 0)), Spin->size());
    for (int Offset = 0; Offset < 4; ++Offset) {
        SCOPED_TRACE(Offset);
        const QRect Character = Text->characterRect(Offset);
        ASSERT_FALSE(Character.isEmpty());
        EXPECT_TRUE(Screen.contains(Character.center()));
        if (Offset > 0) {
            // Measured against the middle of the character before, not its right edge, so
            // neighbouring rectangles may overlap a little through rounding.
            EXPECT_GE(Character.left(), Text->characterRect(Offset - 1).center().x());
        }
        const int Found = Text->offsetAtPoint(Character.center());
        // The centre of a character lies between two cursor positions, so the offset before it and
        // the one after it are both accepted.
        EXPECT_TRUE(Found == Offset || Found == Offset + 1) << Found;
    }
    // Offset 4 is the end of the text, where the cursor can stand but no character is.
    EXPECT_TRUE(Text->characterRect(4).isEmpty());
}

struct TEditCase {
    const char* Name;
    std::function<void(QAccessibleEditableTextInterface&)> Edit;
    QString Shown;
};

TEST_F(TSpinEditAccessibleTest, TextEditsAsTypingDoes)
{
    const TEditCase Cases[] = {
        {"insert at the end", [](auto& E) { E.insertText(2, QStringLiteral("5")); }, "425"},
        {"insert at the start", [](auto& E) { E.insertText(0, QStringLiteral("1")); }, "142"},
        {"replace all", [](auto& E) { E.replaceText(0, 2, QStringLiteral("77")); }, "77"},
        {"delete the first", [](auto& E) { E.deleteText(0, 1); }, "2"},
        {"delete nothing", [](auto& E) { E.deleteText(1, 1); }, "42"},
        {"a letter is inserted as pasted text is: unfiltered",
         [](auto& E) { E.insertText(2, QStringLiteral("x")); }, "42x"},
    };
    for (const TEditCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Type(QStringLiteral("42"));
        QAccessibleEditableTextInterface* Edit = Interface()->editableTextInterface();
        ASSERT_NE(Edit, nullptr);
        Case.Edit(*Edit);
        EXPECT_EQ(Spin->text(), Case.Shown);
    }
}

struct TReadCase {
    const char* Name;
    QString Typed;
    int Current; // what a run would read: Value(), not clamped
};

TEST_F(TSpinEditAccessibleTest, ValueInterfaceReadsWhatARunWouldRead)
{
    const TReadCase Cases[] = {
        {"within the range", "55", 55},
        {"below the minimum, not yet clamped", "5", 5},
        {"above the maximum, not yet clamped", "150", 150},
        {"negative", "-3", -3},
        {"leading zeros", "0042", 42},
        {"text that does not convert reads as the minimum", "-", 20},
    };
    for (const TReadCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Type(Case.Typed);
        QAccessibleValueInterface* Value = Values();
        ASSERT_NE(Value, nullptr);
        EXPECT_EQ(Value->currentValue(), QVariant(Case.Current));
        EXPECT_EQ(Value->currentValue().toInt(), Spin->Value());
        // The bounds stay put while the text is out of range: with 150 typed the maximum is still
        // 100.
        EXPECT_EQ(Value->minimumValue(), QVariant(20));
        EXPECT_EQ(Value->maximumValue(), QVariant(100));
        EXPECT_EQ(Value->minimumStepSize(), QVariant(1));
    }
}

struct TSetCase {
    const char* Name;
    QVariant Set;
    QString Shown;      // at once, the focus still in the control
    QString ShownAfter; // once the focus has left it
};

TEST_F(TSpinEditAccessibleTest, SettingTheValueActsAsTypingIt)
{
    const double Infinity = std::numeric_limits<double>::infinity();
    // Rows that must not be typed expect the 33 that was there before. The pair around 2147483647
    // sits on the edge of int32; a double holds both numbers exactly, so rounding cannot blur the
    // limit.
    const TSetCase Cases[] = {
        {"within the range", 50, "50", "50"},
        {"below the minimum: clamped when the focus leaves", 5, "5", "20"},
        {"above the maximum: clamped when the focus leaves", 150, "150", "100"},
        {"negative", -3, "-3", "20"},
        {"a fraction is rounded to the nearest whole number", 50.6, "51", "51"},
        {"a number as text", QStringLiteral("70"), "70", "70"},
        {"largest the control reads", 2147483647.0, "2147483647", "100"},
        {"beyond what the control reads is not typed", 2147483648.0, "33", "33"},
        {"infinity is not typed", Infinity, "33", "33"},
        {"not a number is not typed", std::nan(""), "33", "33"},
        {"text that is no number is not typed", QStringLiteral("fifty"), "33", "33"},
    };
    for (const TSetCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Type(QStringLiteral("33"));
        // Created after the start text is typed, so the signals of that typing are not counted.
        QSignalSpy Changed(Spin, &TSpinEdit::Changed);
        ASSERT_NE(Values(), nullptr);
        Values()->setCurrentValue(Case.Set);
        EXPECT_EQ(Spin->text(), Case.Shown);
        // One signal means that the old text is replaced in one go; clearing first and then
        // inserting would give two.
        EXPECT_EQ(Changed.count(), Case.Shown == "33" ? 0 : 1);
        EXPECT_TRUE(Spin->hasFocus());
        // Moving the focus is what clamps: 5 becomes 20 and 150 becomes 100, while 33 is in range
        // and stays.
        ClickButton();
        EXPECT_EQ(Spin->text(), Case.ShownAfter);
    }
}

TEST_F(TSpinEditAccessibleTest, AValueSetCanBeUndoneAsTypingCan)
{
    Type(QStringLiteral("33"));
    Values()->setCurrentValue(60);
    ASSERT_EQ(Spin->text(), QStringLiteral("60"));
    // A single undo must bring back 33, so the set value has to count as one editing step.
    QTest::keyClick(Spin, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Spin->text(), QStringLiteral("33"));
}

TEST_F(TSpinEditAccessibleTest, NothingIsSetWhileTheControlCannotBeEdited)
{
    const std::vector<std::pair<const char*, std::function<void()>>> Locks = {
        {"read-only", [this] { Spin->setReadOnly(true); }},
        {"disabled", [this] { Spin->setEnabled(false); }},
    };
    for (const auto& [Name, Lock] : Locks) {
        SCOPED_TRACE(Name);
        // Lifts the lock of the row before; Type needs a control that takes the focus and the
        // keys.
        Spin->setReadOnly(false);
        Spin->setEnabled(true);
        Type(QStringLiteral("33"));
        Lock();
        Values()->setCurrentValue(50);
        Interface()->editableTextInterface()->insertText(0, QStringLiteral("1"));
        ASSERT_NE(Actions(), nullptr);
        EXPECT_FALSE(
            Actions()->actionNames().contains(QAccessibleActionInterface::increaseAction()));
        // Asked for although the action is not listed, since a caller need not look at the list
        // first.
        Actions()->doAction(QAccessibleActionInterface::increaseAction());
        Actions()->doAction(QAccessibleActionInterface::decreaseAction());
        EXPECT_EQ(Spin->text(), QStringLiteral("33"));
    }
}

struct TStepCase {
    const char* Name;
    QString Typed;
    bool Up;
    QString Shown;
};

TEST_F(TSpinEditAccessibleTest, IncreaseAndDecreaseActAsTheArrows)
{
    // A step works from the number the text reads as, then clamps: 5 + 1 is 6 and lands on 20, 150
    // - 1 is 149 and lands on 100. The lone minus reads as 20, so up gives 21.
    const TStepCase Cases[] = {
        {"up within the range", "50", true, "51"},
        {"down within the range", "50", false, "49"},
        {"up from the maximum does nothing", "100", true, "100"},
        {"down from the minimum does nothing", "20", false, "20"},
        {"up from below the range lands on the minimum", "5", true, "20"},
        {"down from above the range lands on the maximum", "150", false, "100"},
        {"up from text that does not convert", "-", true, "21"},
    };
    for (const TStepCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Type(Case.Typed);
        ClickArrow(Case.Up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown);
        const QString ByArrow = Spin->text();

        // Types the start text again because the click may have changed it; both ways must begin
        // from the same text.
        Type(Case.Typed);
        QAccessibleActionInterface* Action = Actions();
        ASSERT_NE(Action, nullptr);
        const QString Name = Case.Up ? QAccessibleActionInterface::increaseAction()
                                     : QAccessibleActionInterface::decreaseAction();
        // Holds at the bounds too: increase is listed at 100, where doing it changes nothing.
        ASSERT_TRUE(Action->actionNames().contains(Name));
        Action->doAction(Name);
        EXPECT_EQ(Spin->text(), Case.Shown);
        EXPECT_EQ(Spin->text(), ByArrow) << "the arrow gave another result";
        EXPECT_EQ(Action->keyBindingsForAction(Name),
                  QStringList(QKeySequence(Case.Up ? Qt::Key_Up : Qt::Key_Down)
                                  .toString(QKeySequence::NativeText)));
    }
}

TEST_F(TSpinEditAccessibleTest, ValueChangesAreAnnounced)
{
    // Listens from before the first key, or the announcements made while typing would be missed.
    const TAccessibilityEvents Events;
    ASSERT_TRUE(TAccessibilityEvents::Active());
    Type(QStringLiteral("45"));
    Actions()->doAction(QAccessibleActionInterface::increaseAction());
    // 150 is announced as it is, because the focus stays in the control and nothing clamps it yet.
    Values()->setCurrentValue(150);
    std::vector<QVariant> Announced;
    for (const TAccessibilityEvents::TEvent& Event : Events.Of(QAccessible::ValueChanged, Spin))
        Announced.push_back(Event.Value);
    // Typing 45 over the selection: cleared (reads as the minimum), 4, 45; then the step
    // and the value set.
    const std::vector<QVariant> Expected = {20, 4, 45, 46, 150};
    EXPECT_EQ(Announced, Expected);
}

} // namespace
