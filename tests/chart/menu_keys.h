// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's menu driven by keyboard, as a user without a mouse drives it.
#pragma once

#include "tchart.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWindow>
#include <QtTest/QTest>

namespace chart_test {

// The chart's menu opened by keyboard (Shift+F10), the item named Item found with Down and opened
// with Right; returns the submenu, its first item current.
inline QMenu* OpenSubmenu(TChart& Chart, const QString& Item)
{
    QWindow& Window = *Chart.window()->windowHandle();
    QTest::keyClick(&Window, Qt::Key_F10, Qt::ShiftModifier);
    auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    const auto Current = [&] {
        return Menu->activeAction() ? Menu->activeAction()->text() : QString();
    };
    if (!Menu)
        return nullptr;
    for (int Guard = 0; Guard < 20 && Current() != Item; ++Guard)
        QTest::keyClick(&Window, Qt::Key_Down);
    if (Current() != Item)
        return nullptr;
    QTest::keyClick(&Window, Qt::Key_Right);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Down in Menu until the item that begins with Item is current, then Return.
inline bool Choose(TChart& Chart, QMenu& Menu, const QString& Item)
{
    QWindow& Window = *Chart.window()->windowHandle();
    for (int Guard = 0;
         Guard < 20 && !(Menu.activeAction() && Menu.activeAction()->text().startsWith(Item));
         ++Guard)
        QTest::keyClick(&Window, Qt::Key_Down);
    if (!Menu.activeAction() || !Menu.activeAction()->text().startsWith(Item))
        return false;
    QTest::keyClick(&Window, Qt::Key_Return);
    return true;
}

} // namespace chart_test
