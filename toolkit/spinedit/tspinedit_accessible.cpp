// SPDX-License-Identifier: GPL-3.0-or-later
#include "tspinedit_accessible.h"

#include <QFontMetrics>
#include <QKeySequence>
#include <QLineEdit>
#include <QRect>
#include <QVariant>

#include <cmath>
#include <cstdint>
#include <limits>

// Answers assistive technology from the control's live state and turns its requests into arrow
// steps or edits of the inner text field. Value, range and step are read through m_spin, text,
// selection and cursor through its field, and nothing is cached here. Setting the value, stepping
// and editing text check Editable first, while selecting and moving the cursor also work on a
// read-only field. Only a reference to the control is held, so the control must outlive this
// object.
TSpinEditAccessible::TSpinEditAccessible(TAccessibleSpinEdit& Spin)
    : QAccessibleWidget(&Spin.SpinBox(), QAccessible::SpinBox), m_spin(Spin)
{
}

void* TSpinEditAccessible::interface_cast(QAccessible::InterfaceType Type)
{
    // Each cast moves the pointer to the matching base within this object. The caller gets a bare
    // void pointer and takes it for exactly that interface, so returning this unchanged would
    // point at the wrong base.
    switch (Type) {
    case QAccessible::ValueInterface:
        return static_cast<QAccessibleValueInterface*>(this);
    case QAccessible::TextInterface:
        return static_cast<QAccessibleTextInterface*>(this);
    case QAccessible::EditableTextInterface:
        return static_cast<QAccessibleEditableTextInterface*>(this);
    default:
        return QAccessibleWidget::interface_cast(Type);
    }
}

QString TSpinEditAccessible::text(QAccessible::Text Type) const
{
    // This is the text as typed, not the number read from it: "007" is told as "007" here and as 7
    // by currentValue.
    if (Type == QAccessible::Value)
        return Spin().SpinBox().text();
    return QAccessibleWidget::text(Type);
}

QVariant TSpinEditAccessible::currentValue() const
{
    return int(Spin().Value());
}

void TSpinEditAccessible::setCurrentValue(const QVariant& Value)
{
    if (!Editable())
        return;
    bool Converted = false;
    const double Number = Value.toDouble(&Converted);
    // A number the control could not read back is not typed: it would read as MinValue.
    constexpr double Lowest = std::numeric_limits<std::int32_t>::min() - 0.5;
    // The upper end is excluded because llround rounds halves away from zero: 2147483647.4 still
    // gives the largest value, but 2147483647.5 would give 2147483648.
    constexpr double Highest = std::numeric_limits<std::int32_t>::max() + 0.5;
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!Converted || !(Number >= Lowest && Number < Highest))
        return;
    // The value is typed over the whole text, so that it can be undone and is not clamped until the
    // focus leaves.
    Field().selectAll();
    Field().insert(QString::number(std::llround(Number)));
}

QVariant TSpinEditAccessible::maximumValue() const
{
    return int(Spin().MaxValue());
}

QVariant TSpinEditAccessible::minimumValue() const
{
    return int(Spin().MinValue());
}

QVariant TSpinEditAccessible::minimumStepSize() const
{
    return int(Spin().Increment());
}

QStringList TSpinEditAccessible::actionNames() const
{
    QStringList Names = QAccessibleWidget::actionNames();
    if (Editable())
        Names << increaseAction() << decreaseAction();
    return Names;
}

void TSpinEditAccessible::doAction(const QString& ActionName)
{
    const bool Up = ActionName == increaseAction();
    if (!Up && ActionName != decreaseAction()) {
        QAccessibleWidget::doAction(ActionName);
        return;
    }
    // This acts as the arrows do, and does nothing when the arrow has nothing left to do.
    const auto Needed = Up ? QAbstractSpinBox::StepUpEnabled : QAbstractSpinBox::StepDownEnabled;
    // StepsEnabled covers read-only but not a disabled control, which Editable adds. At a maximum
    // of 100 with "100" shown, stepping up would give "100" again, so Increase does nothing; with
    // "0100" it would still change the spelling and runs.
    if (Editable() && (Spin().StepsEnabled() & Needed))
        Spin().SpinBox().stepBy(Up ? 1 : -1);
}

QStringList TSpinEditAccessible::keyBindingsForAction(const QString& ActionName) const
{
    if (ActionName == increaseAction())
        return {QKeySequence(Qt::Key_Up).toString(QKeySequence::NativeText)};
    if (ActionName == decreaseAction())
        return {QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText)};
    return QAccessibleWidget::keyBindingsForAction(ActionName);
}

void TSpinEditAccessible::selection(int SelectionIndex, int* StartOffset, int* EndOffset) const
{
    *StartOffset = *EndOffset = 0;
    if (SelectionIndex == 0 && Field().hasSelectedText()) {
        *StartOffset = Field().selectionStart();
        *EndOffset = Field().selectionEnd();
    }
}

int TSpinEditAccessible::selectionCount() const
{
    return Field().hasSelectedText() ? 1 : 0;
}

void TSpinEditAccessible::addSelection(int StartOffset, int EndOffset)
{
    // The field holds one selection: adding replaces it.
    setSelection(0, StartOffset, EndOffset);
}

void TSpinEditAccessible::removeSelection(int SelectionIndex)
{
    if (SelectionIndex == 0)
        Field().deselect();
}

void TSpinEditAccessible::setSelection(int SelectionIndex, int StartOffset, int EndOffset)
{
    // The field takes a start and a length, so offsets 2 to 5 become start 2 and length 3.
    if (SelectionIndex == 0)
        Field().setSelection(StartOffset, EndOffset - StartOffset);
}

int TSpinEditAccessible::cursorPosition() const
{
    return Field().cursorPosition();
}

void TSpinEditAccessible::setCursorPosition(int Position)
{
    Field().setCursorPosition(Position);
}

QString TSpinEditAccessible::text(int StartOffset, int EndOffset) const
{
    // A length of -1 would make mid return the whole rest of the text, so a reversed range is
    // stopped here. An end past the text is simply cut off by mid.
    if (StartOffset < 0 || EndOffset < StartOffset)
        return {};
    return Field().text().mid(StartOffset, EndOffset - StartOffset);
}

int TSpinEditAccessible::characterCount() const
{
    return int(Field().text().size());
}

QRect TSpinEditAccessible::characterRect(int Offset) const
{
    const QString Text = Field().text();
    // The position after the last character is a valid cursor position but has no character, so it
    // gets an empty rectangle.
    if (Offset < 0 || Offset >= Text.size())
        return {};
    // The rectangle is measured from the cursor, which the field places (scrolled and aligned)
    // itself.
    const QFontMetrics Metrics(Field().font());
    const QRect Cursor = Field().inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Going back by the width before the cursor finds where the text starts, and the width before
    // Offset is then added. With the cursor at x 50 after 21 pixels of text, and 7 pixels before
    // Offset, the character starts at 50 - 21 + 7 = 36.
    const int Left = Cursor.center().x() -
                     Metrics.horizontalAdvance(Text.left(Field().cursorPosition())) +
                     Metrics.horizontalAdvance(Text.left(Offset));
    const QRect Character(Left, Cursor.center().y() - Metrics.height() / 2,
                          Metrics.horizontalAdvance(Text.at(Offset)), Metrics.height());
    return Character.translated(Field().mapToGlobal(QPoint(0, 0)));
}

int TSpinEditAccessible::offsetAtPoint(const QPoint& Point) const
{
    const QPoint Local = Field().mapFromGlobal(Point);
    // Checked first, since the field would match a point outside it to some cursor position as
    // well.
    if (!Field().rect().contains(Local))
        return -1;
    return Field().cursorPositionAt(Local);
}

void TSpinEditAccessible::scrollToSubstring(int StartIndex, int EndIndex)
{
    // The field scrolls to keep its cursor in view: end first, so the start shows too.
    Field().setCursorPosition(EndIndex);
    // The cursor stays at StartIndex; its earlier position is not restored.
    Field().setCursorPosition(StartIndex);
}

QString TSpinEditAccessible::attributes(int /*Offset*/, int* StartOffset, int* EndOffset) const
{
    // The text is plain: one run without attributes.
    *StartOffset = 0;
    *EndOffset = characterCount();
    return {};
}

void TSpinEditAccessible::deleteText(int StartOffset, int EndOffset)
{
    replaceText(StartOffset, EndOffset, QString());
}

void TSpinEditAccessible::insertText(int Offset, const QString& Text)
{
    replaceText(Offset, Offset, Text);
}

void TSpinEditAccessible::replaceText(int StartOffset, int EndOffset, const QString& Text)
{
    // An empty range with no text must stop here: with nothing selected, del would remove the
    // character after the cursor.
    if (!Editable() || (StartOffset == EndOffset && Text.isEmpty()))
        return;
    // For an insertion the length is 0, which selects nothing and just puts the cursor at the
    // offset where the text goes in.
    Field().setSelection(StartOffset, EndOffset - StartOffset);
    if (Text.isEmpty())
        Field().del(); // the selection
    else
        Field().insert(Text);
}

bool TSpinEditAccessible::Editable() const
{
    // isEnabled is also false while a parent widget is disabled.
    return Spin().SpinBox().isEnabled() && !Spin().SpinBox().isReadOnly();
}
