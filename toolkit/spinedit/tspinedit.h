// SPDX-License-Identifier: GPL-3.0-or-later
// The size control component.
//
// Files of this folder:
//   tspinedit             TSpinEdit, the control.
//   int_text              its reading of typed text, in plain C++ (the fuzzer builds it alone).
//   tspinedit_accessible  what screen readers see: a spin box with a value, a range and a step.
//
// A numeric edit with up and down arrows whose text is the truth: Value reads the text as it
// stands, and the text is brought into MinValue..MaxValue only when the control loses the focus
// or steps. Typing is limited to the characters of a number; pasting is not filtered.
#pragma once

#include "tspinedit_accessible.h"

#include <QAbstractSpinBox>

#include <cstdint>

class TSpinEdit : public QAbstractSpinBox, public TAccessibleSpinEdit {
    Q_OBJECT
    // A form sets these by name in its stored order: MaxValue, MinValue, then Value.
    Q_PROPERTY(int MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(int MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(int Increment READ Increment WRITE SetIncrement)
    Q_PROPERTY(int Value READ Value WRITE SetValue)

public:
    // Starts with the range 0 to 100, an increment of 1, and 0 shown.
    explicit TSpinEdit(QWidget* Parent = nullptr);

    // The current text converted with TextToInt; text that does not convert reads as MinValue.
    // Not clamped, and cheap: safe to call while the user is typing.
    [[nodiscard]] std::int32_t Value() const override;
    // Brings Value into the range and shows it.
    void SetValue(std::int32_t Value);

    // Changing the range leaves the text alone until the next focus loss or step. Should
    // MinValue exceed MaxValue, MinValue wins.
    [[nodiscard]] std::int32_t MinValue() const override { return m_minValue; }
    void SetMinValue(std::int32_t MinValue);
    [[nodiscard]] std::int32_t MaxValue() const override { return m_maxValue; }
    void SetMaxValue(std::int32_t MaxValue);
    [[nodiscard]] std::int32_t Increment() const override { return m_increment; }
    void SetIncrement(std::int32_t Increment) { m_increment = Increment; }

    void stepBy(int Steps) override;
    QValidator::State validate(QString& Input, int& Pos) const override;
    void fixup(QString& Input) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    // Return or Enter was pressed, the text brought into range first. Without a receiver the
    // key is refused with a beep, as a typed character that is not taken.
    void Entered();
    // The text changed: typed, pasted, stepped or set.
    void Changed();

protected:
    bool event(QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    [[nodiscard]] StepEnabled stepEnabled() const override;

private:
    // What its accessible interface reaches it through (tspinedit_accessible.h).
    [[nodiscard]] QAbstractSpinBox& SpinBox() override { return *this; }
    [[nodiscard]] StepEnabled StepsEnabled() const override { return stepEnabled(); }
    [[nodiscard]] QLineEdit& Field() const override { return *lineEdit(); }
    // What losing the focus does to the text: a number out of range is brought into it.
    void BringIntoRange();

    [[nodiscard]] std::int32_t Bound(std::int64_t Value) const;
    [[nodiscard]] bool MayType(QStringView Text) const;
    [[nodiscard]] QSize HintFor(int EditHeight) const;

    std::int32_t m_minValue = 0;
    std::int32_t m_maxValue = 100;
    std::int32_t m_increment = 1;
};
