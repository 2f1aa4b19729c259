// SPDX-License-Identifier: GPL-3.0-or-later
// Counts the paint events a widget receives: install it as the widget's event filter.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>

#include <functional>

class TPaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint)
            ++Paints;
        return QObject::eventFilter(Watched, Event);
    }
};

// Paints Counter sees while Action runs and the events it posts are handled.
inline int PaintsDuring(TPaintCounter& Counter, const std::function<void()>& Action)
{
    QApplication::processEvents();
    const int Before = Counter.Paints;
    Action();
    QApplication::processEvents();
    return Counter.Paints - Before;
}
