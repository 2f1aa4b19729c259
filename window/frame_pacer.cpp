// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_pacer.h"

#include "tapplication.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>

using namespace std::chrono;

TFrameSource::TDuration RefreshIntervalOf(double RefreshRate)
{
    // Platforms that cannot tell report 0; no display refreshes more than a thousand times
    // a second, so anything else out of range is as unknown.
    constexpr double UnknownRate = 60;
    const double Rate = std::isfinite(RefreshRate) && RefreshRate >= 1 && RefreshRate <= 1000
                            ? RefreshRate
                            : UnknownRate;
    return duration_cast<TFrameSource::TDuration>(duration<double>(1 / Rate));
}

bool FrameSignalFollowsDisplay(QStringView PlatformName)
{
    return PlatformName.startsWith(u"wayland") || PlatformName == u"cocoa" ||
           PlatformName == u"ios";
}

TWindowFrameSource::TWindowFrameSource(QWidget& Window, bool UseFrameSignal)
    : m_widget(Window), m_useFrameSignal(UseFrameSignal)
{
    m_wake.setSingleShot(true);
    m_wake.setTimerType(Qt::PreciseTimer);
}

TFrameSource::TDuration TWindowFrameSource::Now() const
{
    return steady_clock::now().time_since_epoch();
}

TFrameSource::TDuration TWindowFrameSource::RefreshInterval() const
{
    const QScreen* Screen = m_widget.screen();
    return RefreshIntervalOf(Screen ? Screen->refreshRate() : 0);
}

QWindow* TWindowFrameSource::Window() const
{
    return m_widget.window()->windowHandle();
}

bool TWindowFrameSource::RequestFrameSignal()
{
    QWindow* Window = this->Window();
    // A window that is not on screen gets no frame signal on some platforms.
    if (!m_useFrameSignal || !Window || !Window->isExposed()) {
        m_signalPending = false;
        return false;
    }
    if (m_filtered != Window) {
        if (m_filtered)
            m_filtered->removeEventFilter(this);
        Window->installEventFilter(this);
        m_filtered = Window;
    }
    m_signalPending = true;
    Window->requestUpdate();
    return true;
}

bool TWindowFrameSource::FrameSignalArrived() const
{
    return !m_signalPending;
}

void TWindowFrameSource::WaitForEvents(TDuration Deadline)
{
    const TDuration Left = Deadline - Now();
    if (Left <= TDuration::zero()) {
        QCoreApplication::processEvents();
        return;
    }
    // Whole milliseconds, rounded up: a wake-up before the deadline would only go round once
    // more, and one up to a millisecond late is no later on the grid than the next frame's.
    m_wake.start(static_cast<int>(ceil<milliseconds>(Left).count()));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    m_wake.stop();
}

bool TWindowFrameSource::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() != QEvent::UpdateRequest || Watched != m_filtered || !m_signalPending)
        return false;
    m_signalPending = false;
    // The update request was ours alone: passed on, it would repaint the whole window for nothing.
    return true;
}

TFramePacer::TFramePacer(TFrameSource* Source) : m_source(Source) {}

void TFramePacer::HandlePendingEvents()
{
    if (!m_source) {
        TApplication::ProcessMessages();
        return;
    }
    // This does not wait for the window system to take the paint: the next paint waits for that
    // anyway (Qt's X11 backing store makes sure the server has read the shared image before drawing
    // into it again), and a refresh lies between the two. Waiting here cost a round trip and two
    // sleeps a frame.
    TApplication::HandleQueuedEvents();

    const TFrameSource::TDuration Painted = m_source->Now();
    const TFrameSource::TDuration Due = NextGridPoint(Painted);
    if (m_source->RequestFrameSignal()) {
        // A compositor's frame signal comes sooner and more surely for a frame it has been
        // handed at once, so here the round trip stays.
        QGuiApplication::sync();
        // Here the display's own clock paces the frame. A compositor answers within a refresh and
        // its repaint window, so one that has not answered two refreshes after the paint never
        // will, and the frame then goes on without the signal rather than never. (Reckoned from the
        // grid, this wait could end after barely one refresh, and a frame sent before the last is
        // shown is never seen.) A slower speed waits for as many signals, each asked for when the
        // last has come.
        for (std::int32_t Signal = 1; Signal <= m_refreshes; ++Signal) {
            if (Signal > 1 && !m_source->RequestFrameSignal())
                break;
            const TFrameSource::TDuration Latest = Painted + (Signal + 1) * m_interval;
            while (!m_source->FrameSignalArrived() && m_source->Now() < Latest)
                m_source->WaitForEvents(Latest);
        }
        return;
    }
    while (m_source->Now() < Due)
        m_source->WaitForEvents(Due);
}

TFrameSource::TDuration TFramePacer::NextGridPoint(TFrameSource::TDuration Painted)
{
    const TFrameSource::TDuration Interval = m_source->RefreshInterval();
    if (!m_gridStart) {
        m_gridStart = Painted;
        m_interval = Interval;
    } else if (Interval != m_interval) {
        // The window moved to a screen of another rate. Restarting at the paint would shift
        // the frames by the time this one took.
        *m_gridStart += (Painted - *m_gridStart) / m_interval * m_interval;
        m_interval = Interval;
    }
    // The grid points are counted in whole intervals, so the hundredth is as exact as the first.
    return *m_gridStart + ((Painted - *m_gridStart) / m_interval + m_refreshes) * m_interval;
}

void TFramePacer::WaitWhile(const std::function<bool()>& Holding)
{
    // Long enough that a pause costs nothing, short enough that nothing hangs on a lost wake.
    constexpr auto Wake = seconds(1);
    while (Holding()) {
        if (m_source)
            m_source->WaitForEvents(m_source->Now() + Wake);
        else
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}
