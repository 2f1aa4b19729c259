// What assistive technology sees of a TSpinEdit: a spin box whose value is Value(), as a run
// reads it (unclamped), from MinValue to MaxValue in steps of Increment. Setting the value
// acts as typing it; Increase and Decrease act as the arrows. Qt's own spin box interface
// reads value properties a TSpinEdit does not have, so it would report 0 for all of them.
#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class TSpinEdit;

class TSpinEditAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TSpinEditAccessible(TSpinEdit& Spin);

    // Makes Spin answer through this interface and report its value changes; TSpinEdit's
    // constructor calls it.
    static void Attach(TSpinEdit& Spin);

    void* interface_cast(QAccessible::InterfaceType Type) override;
    [[nodiscard]] QString text(QAccessible::Text Type) const override;

    [[nodiscard]] QVariant currentValue() const override;
    void setCurrentValue(const QVariant& Value) override;
    [[nodiscard]] QVariant maximumValue() const override;
    [[nodiscard]] QVariant minimumValue() const override;
    [[nodiscard]] QVariant minimumStepSize() const override;

    [[nodiscard]] QStringList actionNames() const override;
    void doAction(const QString& ActionName) override;
    [[nodiscard]] QStringList keyBindingsForAction(const QString& ActionName) const override;

private:
    [[nodiscard]] TSpinEdit& Spin() const;
    [[nodiscard]] bool Editable() const;
    // The text field's own interface, which serves the text.
    [[nodiscard]] QAccessibleInterface* Edit() const;
};
