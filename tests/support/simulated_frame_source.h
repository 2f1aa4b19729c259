// SPDX-License-Identifier: GPL-3.0-or-later
// A frame source on simulated time, so paced runs take no real time: waiting handles the events
// already queued, then jumps the clock to the wake-up a whole-millisecond timer set for the
// deadline would give, or to the display's next signal, whichever comes first. A display that
// signals its frames (as Wayland's does) signals at every multiple of the refresh interval; one
// that does not (as on X11) leaves the pacer its own clock; one that takes the request and
// never answers (a compositor that has stopped drawing the window) leaves the pacer waiting for
// a signal that does not come.
#pragma once

#include "frame_pacer.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>

class TSimulatedFrameSource final : public TFrameSource {
public:
    // 60 Hz.
    static constexpr TDuration Refresh = std::chrono::nanoseconds(16'666'667);

    enum class TSignal { Sent, None, Lost };

    explicit TSimulatedFrameSource(TSignal Signal = TSignal::Sent) : m_signal(Signal) {}

    [[nodiscard]] TDuration Now() const override { return m_now; }
    [[nodiscard]] TDuration RefreshInterval() const override { return m_refresh; }

    [[nodiscard]] bool RequestFrameSignal() override
    {
        ++SignalRequests;
        if (m_signal == TSignal::None)
            return false;
        if (m_signal == TSignal::Sent)
            m_signalAt = (m_now / m_refresh + 1) * m_refresh;
        return true;
    }

    [[nodiscard]] bool FrameSignalArrived() const override
    {
        return m_signalAt && m_now >= *m_signalAt;
    }

    void WaitForEvents(TDuration Deadline) override
    {
        ++Waits;
        if (OnWait)
            OnWait();
        QCoreApplication::processEvents();
        TDuration Until = m_now + std::chrono::ceil<std::chrono::milliseconds>(Deadline - m_now);
        if (m_signalAt && !FrameSignalArrived())
            Until = std::min(Until, *m_signalAt);
        m_now = std::max(m_now, Until);
    }

    // Time spent working, as a frame's computing and painting would spend it.
    void Advance(TDuration Time) { m_now += Time; }

    // The window moved to a screen refreshing every Interval.
    void SetRefreshInterval(TDuration Interval) { m_refresh = Interval; }

    // The 60 Hz refresh within which Time falls.
    [[nodiscard]] static long long Tick(TDuration Time) { return Time / Refresh; }

    int SignalRequests = 0;
    int Waits = 0;
    // Runs at the start of every wait, as a user acting between two frames.
    std::function<void()> OnWait;

private:
    TSignal m_signal;
    TDuration m_refresh = Refresh;
    TDuration m_now{};
    std::optional<TDuration> m_signalAt;
};
