// SPDX-License-Identifier: GPL-3.0-or-later
// Switches Qt's accessibility on for its lifetime, as a screen reader connecting does, and
// records the notifications widgets send. Qt delivers them only while the platform's
// accessibility is active, which only its private interface can switch (Qt's own tests do
// the same).
#pragma once

#include <QAccessible>
#include <QObject>
#include <QVariant>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <vector>

class TAccessibilityEvents {
public:
    struct TEvent {
        QAccessible::Event Type;
        const QObject* Object;
        QVariant Value; // the new value of a value change
        int Child;      // the child of Object it is about; -1: Object itself
    };

    TAccessibilityEvents()
    {
        s_recording = &m_events;
        m_previous = QAccessible::installUpdateHandler(&Record);
        if (QPlatformAccessibility* Platform = PlatformAccessibility())
            Platform->setActive(true);
    }
    ~TAccessibilityEvents()
    {
        if (QPlatformAccessibility* Platform = PlatformAccessibility())
            Platform->setActive(false);
        QAccessible::installUpdateHandler(m_previous);
        s_recording = nullptr;
    }
    TAccessibilityEvents(const TAccessibilityEvents&) = delete;
    TAccessibilityEvents& operator=(const TAccessibilityEvents&) = delete;

    // Whether events are delivered at all: the platform may have no accessibility.
    [[nodiscard]] static bool Active() { return QAccessible::isActive(); }

    // The events of Type sent for Object, oldest first.
    [[nodiscard]] std::vector<TEvent> Of(QAccessible::Event Type, const QObject* Object) const
    {
        std::vector<TEvent> Found;
        for (const TEvent& Event : m_events) {
            if (Event.Type == Type && Event.Object == Object)
                Found.push_back(Event);
        }
        return Found;
    }
    void Clear() { m_events.clear(); }

private:
    static QPlatformAccessibility* PlatformAccessibility()
    {
        QPlatformIntegration* Integration = QGuiApplicationPrivate::platformIntegration();
        return Integration ? Integration->accessibility() : nullptr;
    }

    static void Record(QAccessibleEvent* Event)
    {
        if (!s_recording)
            return;
        QVariant Value;
        if (Event->type() == QAccessible::ValueChanged)
            Value = static_cast<QAccessibleValueChangeEvent*>(Event)->value();
        s_recording->push_back({Event->type(), Event->object(), Value, Event->child()});
    }

    static inline std::vector<TEvent>* s_recording = nullptr;
    std::vector<TEvent> m_events;
    QAccessible::UpdateHandler m_previous = nullptr;
};
