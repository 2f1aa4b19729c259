// SPDX-License-Identifier: GPL-3.0-or-later
#include "tspinedit.h"

#include "accessible_attach.h"
#include "int_text.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMetaMethod>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

[[nodiscard]] std::optional<std::int32_t> ReadText(const QString& Text)
{
    return TextToInt(std::u16string_view(QStringView(Text).utf16(), Text.size()));
}

// A key the line edit would insert as text, as opposed to a control character or a shortcut
// such as Ctrl+V (which may carry its letter as text, as QTest sends it).
[[nodiscard]] bool IsTyping(const QKeyEvent& Event)
{
    const QString Text = Event.text();
    const Qt::KeyboardModifiers Modifiers = Event.modifiers() & ~Qt::KeypadModifier;
    return !Text.isEmpty() && Text.front().isPrint() && Modifiers != Qt::ControlModifier &&
           Modifiers != (Qt::ControlModifier | Qt::ShiftModifier);
}

} // namespace

TSpinEdit::TSpinEdit(QWidget* Parent) : QAbstractSpinBox(Parent)
{
    // First, as setting the text already tells Qt's accessibility; and each change of the text
    // is told as a change of the value.
    AttachAccessible<TSpinEdit, TSpinEditAccessible>(*this);
    connect(this, &TSpinEdit::Changed, this, [this] {
        // Without a listener the event would still build the interface: skip it.
        if (!QAccessible::isActive())
            return;
        QAccessibleValueChangeEvent Event(this, Value());
        QAccessible::updateAccessibility(&Event);
    });
    // The spin box default, wheel focus, would let a wheel turned over the control take the
    // focus and step it; the wheel must only step a control the user is already editing.
    setFocusPolicy(Qt::StrongFocus);
    lineEdit()->setText(QStringLiteral("0"));
    connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::Changed);
}

std::int32_t TSpinEdit::Value() const
{
    return ReadText(text()).value_or(m_minValue);
}

void TSpinEdit::SetValue(std::int32_t Value)
{
    lineEdit()->setText(QString::number(Bound(Value)));
}

void TSpinEdit::SetMinValue(std::int32_t MinValue)
{
    m_minValue = MinValue;
    updateGeometry();
}

void TSpinEdit::SetMaxValue(std::int32_t MaxValue)
{
    m_maxValue = MaxValue;
    updateGeometry();
}

void TSpinEdit::stepBy(int Steps)
{
    // This is worked out in 64 bits, since Value and Steps * Increment may each be near the 32-bit
    // limits.
    SetValue(Bound(std::int64_t{Value()} + std::int64_t{Steps} * m_increment));
    if (style()->styleHint(QStyle::SH_SpinBox_SelectOnStep, nullptr, this))
        selectAll();
}

// Every text is acceptable and none is corrected: the spin box machinery must neither refuse
// pasted text nor rewrite it on Enter or focus loss.
QValidator::State TSpinEdit::validate(QString& /*Input*/, int& /*Pos*/) const
{
    return QValidator::Acceptable;
}

void TSpinEdit::fixup(QString& /*Input*/) const {}

QSize TSpinEdit::sizeHint() const
{
    return HintFor(lineEdit()->sizeHint().height());
}

QSize TSpinEdit::minimumSizeHint() const
{
    return HintFor(lineEdit()->minimumSizeHint().height());
}

bool TSpinEdit::event(QEvent* Event)
{
    if (Event->type() == QEvent::InputMethod) {
        const auto* Input = static_cast<QInputMethodEvent*>(Event);
        if (!MayType(Input->commitString())) {
            QApplication::beep();
            // Drop the refused characters but keep the composition going.
            QString Kept;
            for (const QChar Char : Input->commitString()) {
                if (MayType(QStringView(&Char, 1)))
                    Kept += Char;
            }
            QInputMethodEvent Filtered(Input->preeditString(), Input->attributes());
            Filtered.setCommitString(Kept, Input->replacementStart(), Input->replacementLength());
            return QAbstractSpinBox::event(&Filtered);
        }
    }
    return QAbstractSpinBox::event(Event);
}

void TSpinEdit::keyPressEvent(QKeyEvent* Event)
{
    const bool Enter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
    if (Enter && isSignalConnected(QMetaMethod::fromSignal(&TSpinEdit::Entered))) {
        BringIntoRange();
        Event->accept();
        emit Entered();
        return;
    }
    if (Enter || (IsTyping(*Event) && !MayType(Event->text()))) {
        QApplication::beep();
        Event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(Event);
}

void TSpinEdit::focusOutEvent(QFocusEvent* Event)
{
    // A popup such as the context menu hands the focus back; clamping under it would rewrite
    // the text the user is about to paste over. Text that does not convert is left as typed,
    // and text already in range keeps its spelling.
    if (Event->reason() != Qt::PopupFocusReason)
        BringIntoRange();
    QAbstractSpinBox::focusOutEvent(Event);
}

void TSpinEdit::BringIntoRange()
{
    if (const auto Read = ReadText(text()); Read && Bound(*Read) != *Read)
        SetValue(*Read);
}

void TSpinEdit::wheelEvent(QWheelEvent* Event)
{
    // Without the focus the wheel belongs to whatever scrolls around the control.
    if (!hasFocus()) {
        Event->ignore();
        return;
    }
    QAbstractSpinBox::wheelEvent(Event);
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    // An arrow is live while stepping would change the text, so styles that grey an arrow at a
    // bound do so exactly when that arrow has nothing left to do.
    const QString Text = text();
    const std::int64_t From = Value();
    StepEnabled Enabled = StepNone;
    if (QString::number(Bound(From + m_increment)) != Text)
        Enabled |= StepUpEnabled;
    if (QString::number(Bound(From - m_increment)) != Text)
        Enabled |= StepDownEnabled;
    return Enabled;
}

std::int32_t TSpinEdit::Bound(std::int64_t Value) const
{
    // Not std::clamp: MinValue may exceed MaxValue while a form sets them one by one.
    return static_cast<std::int32_t>(
        std::max<std::int64_t>(m_minValue, std::min<std::int64_t>(Value, m_maxValue)));
}

bool TSpinEdit::MayType(QStringView Text) const
{
    const QString DecimalPoint = locale().decimalPoint();
    return std::all_of(Text.begin(), Text.end(), [&](QChar Char) {
        return (Char >= u'0' && Char <= u'9') || Char == u'+' || Char == u'-' ||
               DecimalPoint.contains(Char);
    });
}

QSize TSpinEdit::HintFor(int EditHeight) const
{
    ensurePolished();
    // Room for the wider bound, a space and the blinking cursor, as Qt's own spin boxes measure.
    const QFontMetrics Metrics = fontMetrics();
    const int TextWidth = std::max(Metrics.horizontalAdvance(QString::number(m_minValue)),
                                   Metrics.horizontalAdvance(QString::number(m_maxValue))) +
                          Metrics.horizontalAdvance(u' ') + 2;
    QStyleOptionSpinBox Option;
    initStyleOption(&Option);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &Option, QSize(TextWidth, EditHeight),
                                     this);
}
