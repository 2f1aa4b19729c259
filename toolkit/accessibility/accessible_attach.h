// SPDX-License-Identifier: GPL-3.0-or-later
// Gives a widget class of ours an accessible interface of its own. Qt asks the installed
// factories by class name, most derived first, and keeps the interface it gets for the
// widget's life.
#pragma once

#include <QAccessible>
#include <QLatin1StringView>
#include <QObject>
#include <QString>

template <class TWidget, class TInterface>
QAccessibleInterface* AccessibleFactory(const QString& ClassName, QObject* Object)
{
    auto* Widget = qobject_cast<TWidget*>(Object);
    if (Widget && ClassName == QLatin1StringView(TWidget::staticMetaObject.className()))
        return new TInterface(*Widget);
    return nullptr;
}

// Makes Widget answer through a TInterface built from it. Called first in TWidget's
// constructor: what the constructor does next already tells Qt's accessibility about it.
template <class TWidget, class TInterface> void AttachAccessible(TWidget& Widget)
{
    // Qt keeps each factory once, however often it is installed.
    QAccessible::installFactory(&AccessibleFactory<TWidget, TInterface>);
    // An interface Qt made while the widget was half built (for its base class) would stay.
    if (QAccessibleInterface* Existing = QAccessible::queryAccessibleInterface(&Widget);
        Existing && !dynamic_cast<TInterface*>(Existing))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(Existing));
}
