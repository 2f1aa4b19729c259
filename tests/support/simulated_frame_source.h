// A frame source on simulated time, so paced runs take no real time: waiting jumps the clock to
// the deadline or to the display's next signal, whichever comes first, after handling the
// events already queued. The display signals at every multiple of the refresh interval.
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

    [[nodiscard]] TDuration Now() const override { return m_now; }
    [[nodiscard]] TDuration RefreshInterval() const override { return Refresh; }

    void RequestFrameSignal() override
    {
        ++SignalRequests;
        m_signalAt = (Tick(m_now) + 1) * Refresh;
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
        TDuration Until = Deadline;
        if (m_signalAt && !FrameSignalArrived())
            Until = std::min(Until, *m_signalAt);
        m_now = std::max(m_now, Until);
    }

    // Time spent working, as a frame's computing and painting would spend it.
    void Advance(TDuration Time) { m_now += Time; }

    // The refresh within which Time falls.
    [[nodiscard]] static long long Tick(TDuration Time) { return Time / Refresh; }

    int SignalRequests = 0;
    int Waits = 0;
    // Runs at the start of every wait, as a user acting between two frames.
    std::function<void()> OnWait;

private:
    TDuration m_now{};
    std::optional<TDuration> m_signalAt;
};
