// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology sees of a TSpinEdit: a spin box whose value is Value(), as a run
// reads it (unclamped), from MinValue to MaxValue in steps of Increment. Setting the value
// acts as typing it; Increase and Decrease act as the arrows; its text reads and edits as
// the field's. Qt's own spin box interface reads value properties a TSpinEdit does not have,
// so it would report 0 for all of them.
#pragma once

#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class QLineEdit;
class TSpinEdit;

class TSpinEditAccessible final : public QAccessibleWidget,
                                  public QAccessibleValueInterface,
                                  public QAccessibleTextInterface,
                                  public QAccessibleEditableTextInterface {
public:
    explicit TSpinEditAccessible(TSpinEdit& Spin);

    // Makes Spin answer through this interface and report its value changes. TSpinEdit's
    // constructor calls it first, as setting the text already tells Qt's accessibility.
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
    [[nodiscard]] TSpinEdit& Spin() const;
    [[nodiscard]] QLineEdit& Field() const;
    [[nodiscard]] bool Editable() const;
};
