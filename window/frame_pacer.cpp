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

void TWindowFrameSource::RequestFrameSignal()
{
    QWindow* Window = this->Window();
    // A window that is not on screen gets no frame signal on some platforms.
    if (!m_useFrameSignal || !Window || !Window->isExposed()) {
        m_signalPending = false;
        return;
    }
    if (m_filtered != Window) {
        if (m_filtered)
            m_filtered->removeEventFilter(this);
        Window->installEventFilter(this);
        m_filtered = Window;
    }
    m_signalPending = true;
    Window->requestUpdate();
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
    // Rounded up: a wake-up before the deadline would only go round once more.
    m_wake.start(static_cast<int>(ceil<milliseconds>(Left).count()));
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    m_wake.stop();
}

bool TWindowFrameSource::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() != QEvent::UpdateRequest || Watched != m_filtered || !m_signalPending)
        return false;
    m_signalPending = false;
    // Ours alone: passed on, it would repaint the whole window for nothing.
    return true;
}

TFramePacer::TFramePacer(TFrameSource* Source)
    : m_source(Source), m_stepReturned(Source ? Source->Now() : TFrameSource::TDuration{})
{
}

void TFramePacer::HandlePendingEvents()
{
    TApplication::ProcessMessages();
    if (!m_source)
        return;

    const TFrameSource::TDuration Painted = m_source->Now();
    const TFrameSource::TDuration Interval = m_source->RefreshInterval();
    // The next frame's work will be about this one's. Counted toward the interval, it keeps
    // the paints one refresh apart rather than a refresh plus a frame; a frame that took a
    // refresh or more adds no wait at all.
    const TFrameSource::TDuration Work = Painted - m_stepReturned;
    if (Work < Interval) {
        const TFrameSource::TDuration Earliest = Painted + (Interval - Work);
        // A display that never signals holds a frame one refresh longer, not for ever.
        const TFrameSource::TDuration Latest = Earliest + Interval;
        m_source->RequestFrameSignal();
        for (TFrameSource::TDuration Now = Painted;
             Now < Latest && !(Now >= Earliest && m_source->FrameSignalArrived());
             Now = m_source->Now())
            m_source->WaitForEvents(m_source->FrameSignalArrived() ? Earliest : Latest);
    }
    m_stepReturned = m_source->Now();
}
