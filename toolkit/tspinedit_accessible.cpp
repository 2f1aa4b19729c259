/*
 * Presents a TSpinEdit to screen readers and similar tools as a spin box. Attach registers a
 * factory, from which Qt gets the interface object when a client asks for it, and ties the Changed
 * signal to value change events. The object keeps no copy of the control's state: each query reads
 * the live widget through Spin(). Changes go back as user input would, a new value through the
 * line edit and a step through stepBy, and both are refused while the control is disabled or
 * read-only.
 */
#include "tspinedit_accessible.h"

#include "tspinedit.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QVariant>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

QAccessibleInterface* SpinEditFactory(const QString& ClassName, QObject* Object)
{
    // Qt offers a factory the object's class name first and then those of its base classes. Only
    // TSpinEdit's own name is answered, so a subclass gets this interface when the search reaches
    // TSpinEdit, unless a factory for the subclass answered earlier.
    auto* Spin = qobject_cast<TSpinEdit*>(Object);
    if (Spin && ClassName == QLatin1StringView(TSpinEdit::staticMetaObject.className()))
        return new TSpinEditAccessible(*Spin);
    return nullptr;
}

} // namespace

TSpinEditAccessible::TSpinEditAccessible(TSpinEdit& Spin)
    : QAccessibleWidget(&Spin, QAccessible::SpinBox)
{
}

void TSpinEditAccessible::Attach(TSpinEdit& Spin)
{
    // Qt keeps each factory once, however often it is installed.
    QAccessible::installFactory(&SpinEditFactory);
    // Spin is also the connection's context object, so the connection ends with it and the
    // captured reference cannot outlive the control.
    QObject::connect(&Spin, &TSpinEdit::Changed, &Spin, [&Spin] {
        // Without a listener the event would still build the interface: skip it.
        if (!QAccessible::isActive())
            return;
        QAccessibleValueChangeEvent Event(&Spin, Spin.Value());
        QAccessible::updateAccessibility(&Event);
    });
}

void* TSpinEditAccessible::interface_cast(QAccessible::InterfaceType Type)
{
    switch (Type) {
    // The caller gets a void pointer, so the cast must first select the QAccessibleValueInterface
    // base. With two base classes its address can differ from that of this.
    case QAccessible::ValueInterface:
        return static_cast<QAccessibleValueInterface*>(this);
    case QAccessible::TextInterface:
    case QAccessible::EditableTextInterface:
        // The text lives in the field, whose own interface reads and edits it.
        if (QAccessibleInterface* Field = Edit())
            return Field->interface_cast(Type);
        return nullptr;
    default:
        return QAccessibleWidget::interface_cast(Type);
    }
}

QString TSpinEditAccessible::text(QAccessible::Text Type) const
{
    if (Type == QAccessible::Value)
        return Spin().text();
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
    constexpr double Highest = std::numeric_limits<std::int32_t>::max() + 0.5;
    // The range test is negated as a whole so that NaN, which fails every comparison, is refused
    // too.
    if (!Converted || !(Number >= Lowest && Number < Highest))
        return;
    // As typed over the whole text: undoable, unclamped until the focus leaves.
    QLineEdit* Field = Spin().lineEdit();
    // insert() replaces the selected text. Without the selection the digits would go in at the
    // cursor, amid the old number. A fraction is rounded first, halves away from zero: 2.5 is
    // entered as "3".
    Field->selectAll();
    Field->insert(QString::number(std::llround(Number)));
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
    // As the arrows: nothing when the arrow has nothing left to do.
    const auto Needed = Up ? QAbstractSpinBox::StepUpEnabled : QAbstractSpinBox::StepDownEnabled;
    // A client can call an action without reading actionNames() first, so editability is tested
    // again here.
    if (Editable() && (Spin().stepEnabled() & Needed))
        Spin().stepBy(Up ? 1 : -1);
}

QStringList TSpinEditAccessible::keyBindingsForAction(const QString& ActionName) const
{
    if (ActionName == increaseAction())
        return {QKeySequence(Qt::Key_Up).toString(QKeySequence::NativeText)};
    if (ActionName == decreaseAction())
        return {QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText)};
    return QAccessibleWidget::keyBindingsForAction(ActionName);
}

TSpinEdit& TSpinEditAccessible::Spin() const
{
    // The cast holds because the constructor takes nothing but a TSpinEdit. The reference is valid
    // only while that widget lives.
    return *static_cast<TSpinEdit*>(widget());
}

bool TSpinEditAccessible::Editable() const
{
    return Spin().isEnabled() && !Spin().isReadOnly();
}

QAccessibleInterface* TSpinEditAccessible::Edit() const
{
    // Qt's accessibility cache owns the interface returned, so callers must not delete it.
    return QAccessible::queryAccessibleInterface(Spin().lineEdit());
}
