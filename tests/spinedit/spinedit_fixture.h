// SPDX-License-Identifier: GPL-3.0-or-later
// The size control's tests share one fixture.
#pragma once

#include "spin_hit.h"
#include "tspinedit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

// A form in miniature: the control loaded in the stored order, and a button beside it that
// takes the focus when clicked.
class TSpinEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Window.resize(240, 60);
        Spin = new TSpinEdit(&Window);
        Spin->setGeometry(8, 8, 121, 22);
        Button = new QPushButton(QStringLiteral("Start"), &Window);
        Button->setGeometry(136, 8, 75, 25);
        ASSERT_TRUE(Spin->setProperty("MaxValue", 100));
        ASSERT_TRUE(Spin->setProperty("MinValue", 20));
        ASSERT_TRUE(Spin->setProperty("Value", 0));
        Window.show();
        Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    }

    // Clicks into the text, as a user does before typing.
    void Focus()
    {
        QTest::mouseClick(Spin->findChild<QLineEdit*>(), Qt::LeftButton);
        ASSERT_TRUE(Spin->hasFocus());
    }

    void SelectAll() { QTest::keyClick(Spin, Qt::Key_A, Qt::ControlModifier); }

    // Replaces the text by typing.
    void Type(const QString& Keys)
    {
        Focus();
        SelectAll();
        QTest::keyClick(Spin, Qt::Key_Backspace);
        QTest::keyClicks(Spin, Keys);
    }

    // Replaces the text through the clipboard.
    void Paste(const QString& Text)
    {
        QApplication::clipboard()->setText(Text);
        Focus();
        SelectAll();
        QTest::keyClick(Spin, Qt::Key_V, Qt::ControlModifier);
    }

    void ClickButton()
    {
        QTest::mouseClick(Button, Qt::LeftButton);
        ASSERT_TRUE(Button->hasFocus());
    }

    [[nodiscard]] QPoint ArrowCentre(QStyle::SubControl Arrow) const
    {
        return SpinPartRect(*Spin, Arrow).center();
    }

    void ClickArrow(QStyle::SubControl Arrow)
    {
        QTest::mouseClick(Spin, Qt::LeftButton, {}, ArrowCentre(Arrow));
    }

    // A wheel turned over the control as the platform delivers it: spontaneous, so the
    // application applies the focus policy and passes an ignored event to the parent.
    void Wheel(int Notches)
    {
        const QPointF Position = Spin->rect().center();
        QWheelEvent Event(Position, Spin->mapToGlobal(Position), QPoint(), QPoint(0, 120 * Notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&Event);
        QApplication::instance()->notify(Spin, &Event);
    }

    QWidget Window;
    TSpinEdit* Spin = nullptr;
    QPushButton* Button = nullptr;
};
