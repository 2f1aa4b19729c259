// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_readout.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QRect>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

TChartReadout::TChartReadout(QWidget& Widget, TReadableChart& Chart)
    : QObject(&Widget), m_widget(Widget), m_chart(Chart)
{
    Widget.installEventFilter(this);
    // A menu, a dialog or another window taking the keys: the tip would stay over it until the
    // pointer moved.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* Focused) {
        if (Focused != m_widget.window()->windowHandle())
            Hide();
    });
}

void TChartReadout::FramePainted()
{
    if (!m_hovered || m_renewPosted)
        return;
    // The readout is renewed after the paint, once the frame is on its way, so that the paint does
    // not wait for it.
    m_renewPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_renewPosted = false;
            if (m_hovered)
                Renew();
        },
        Qt::QueuedConnection);
}

bool TChartReadout::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched != &m_widget)
        return false;
    switch (Event->type()) {
    case QEvent::Enter:
        m_hovered = true;
        m_at = m_widget.mapFromGlobal(QCursor::pos());
        // Moves are reported without a button held only while the pointer is here.
        m_widget.setMouseTracking(true);
        return false;
    case QEvent::Leave:
        m_hovered = false;
        m_widget.setMouseTracking(false);
        Hide();
        return false;
    case QEvent::MouseMove: {
        const auto& Move = static_cast<const QMouseEvent&>(*Event);
        m_hovered = true;
        m_at = Move.position().toPoint();
        // A drag turns or moves the view: the readout would only flicker along.
        if (Move.buttons() != Qt::NoButton)
            Hide();
        else
            Renew();
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        Hide();
        return false;
    case QEvent::ToolTip:
        // Resting on a line keeps its readout; elsewhere the widget's own tip shows.
        m_at = static_cast<const QHelpEvent&>(*Event).pos();
        Renew();
        return !m_shown.isEmpty();
    default:
        return false;
    }
}

void TChartReadout::Renew()
{
    // No tip shows over a menu or a dialog that has the keys: it would cover what they show.
    if (QApplication::activePopupWidget() || !m_widget.isActiveWindow()) {
        Hide();
        return;
    }
    const std::optional<QString> Text = m_chart.ReadoutAt(m_at);
    if (!Text)
        return; // a paint is coming, and renews it
    if (Text->isEmpty()) {
        Hide();
        return;
    }
    // The one-pixel rectangle makes Qt move the tip when the pointer moves although its
    // text stays the same.
    QToolTip::showText(m_widget.mapToGlobal(m_at), *Text, &m_widget, QRect(m_at, QSize(1, 1)));
    m_shown = *Text;
}

void TChartReadout::Hide()
{
    if (m_shown.isEmpty())
        return;
    m_shown.clear();
    QToolTip::hideText();
}
