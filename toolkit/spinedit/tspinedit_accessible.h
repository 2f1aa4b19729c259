// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology sees of a TSpinEdit: a spin box whose value is Value(), as a run
// reads it (unclamped), from MinValue to MaxValue in steps of Increment. Setting the value
// acts as typing it; Increase and Decrease act as the arrows; its text reads and edits as
// the field's. Qt's own spin box interface reads value properties a TSpinEdit does not have,
// so it would report 0 for all of them.
//
// The interface knows the field only through what the field offers it, TAccessibleSpinEdit.
#pragma once

#include <QAbstractSpinBox>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

#include <cstdint>

class QLineEdit;

// What a size field offers its accessible interface.
class TAccessibleSpinEdit {
public:
    [[nodiscard]] virtual QAbstractSpinBox& SpinBox() = 0;
    // The value as a run reads it, unclamped, and the range and step the arrows keep.
    [[nodiscard]] virtual std::int32_t Value() const = 0;
    [[nodiscard]] virtual std::int32_t MinValue() const = 0;
    [[nodiscard]] virtual std::int32_t MaxValue() const = 0;
    [[nodiscard]] virtual std::int32_t Increment() const = 0;
    // The arrows that can step now, and the text field, which Qt keeps to the spin box itself.
    [[nodiscard]] virtual QAbstractSpinBox::StepEnabled StepsEnabled() const = 0;
    [[nodiscard]] virtual QLineEdit& Field() const = 0;

protected:
    ~TAccessibleSpinEdit() = default;
};

class TSpinEditAccessible final : public QAccessibleWidget,
                                  public QAccessibleValueInterface,
                                  public QAccessibleTextInterface,
                                  public QAccessibleEditableTextInterface {
public:
    explicit TSpinEditAccessible(TAccessibleSpinEdit& Spin);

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

    // The text, as the field shows it; offsets count UTF-16 units.
    void selection(int SelectionIndex, int* StartOffset, int* EndOffset) const override;
    [[nodiscard]] int selectionCount() const override;
    void addSelection(int StartOffset, int EndOffset) override;
    void removeSelection(int SelectionIndex) override;
    void setSelection(int SelectionIndex, int StartOffset, int EndOffset) override;
    [[nodiscard]] int cursorPosition() const override;
    void setCursorPosition(int Position) override;
    [[nodiscard]] QString text(int StartOffset, int EndOffset) const override;
    [[nodiscard]] int characterCount() const override;
    [[nodiscard]] QRect characterRect(int Offset) const override;
    [[nodiscard]] int offsetAtPoint(const QPoint& Point) const override;
    void scrollToSubstring(int StartIndex, int EndIndex) override;
    [[nodiscard]] QString attributes(int Offset, int* StartOffset, int* EndOffset) const override;

    // Edits as typing does; nothing while the control cannot be edited.
    void deleteText(int StartOffset, int EndOffset) override;
    void insertText(int Offset, const QString& Text) override;
    void replaceText(int StartOffset, int EndOffset, const QString& Text) override;

private:
    [[nodiscard]] TAccessibleSpinEdit& Spin() const { return m_spin; }
    [[nodiscard]] QLineEdit& Field() const { return m_spin.Field(); }
    [[nodiscard]] bool Editable() const;

    TAccessibleSpinEdit& m_spin;
};
