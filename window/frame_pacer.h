// SPDX-License-Identifier: GPL-3.0-or-later
// Frame pacing: every frame of a run is presented on a display refresh of its own.
//
// A run draws its frames back to back and lets the window handle its pending events once per
// frame. Painted as fast as they are computed, thirty frames reach the screen within two or
// three refreshes and nobody sees the bell grow. So after a frame's paint the pending-event
// step goes on handling events, asleep in the event loop, until the next frame is due. The
// frames are due on a fixed grid: the first frame's paint plus whole refresh intervals. A frame
// that comes late moves nothing; the one after it takes the next grid point after its paint,
// so no refresh gets two frames and the rounding of the timers never adds up. Where the
// display signals its frames (QWindow::requestUpdate on Wayland and macOS), that signal is the
// clock instead.
#pragma once

#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QStringView>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

class QEvent;
class QWidget;
class QWindow;

// Where pacing takes its time and the display's frame signal from: the window's own source
// follows the screen it is on, tests put a simulated one in its place.
class TFrameSource {
public:
    using TDuration = std::chrono::nanoseconds;

    virtual ~TFrameSource() = default;

    // A monotonic clock.
    [[nodiscard]] virtual TDuration Now() const = 0;
    // The refresh interval of the screen the window is on.
    [[nodiscard]] virtual TDuration RefreshInterval() const = 0;
    // Asks for the display's next frame signal; FrameSignalArrived tells when it has come. False
    // when none will come: the display does not signal, or the window is not on screen.
    [[nodiscard]] virtual bool RequestFrameSignal() = 0;
    [[nodiscard]] virtual bool FrameSignalArrived() const = 0;
    // Handles events, asleep until one arrives or Deadline (on Now's clock) has passed.
    virtual void WaitForEvents(TDuration Deadline) = 0;
};

// The refresh interval for a screen's refresh rate in Hz; 60 Hz where the rate is unknown.
[[nodiscard]] TFrameSource::TDuration RefreshIntervalOf(double RefreshRate);

// Whether QWindow::requestUpdate follows the display on a Qt platform: frame callbacks on
// Wayland, the display link on macOS and iOS. Elsewhere (X11, Windows, offscreen) it is a
// short idle timer that says nothing of the display.
[[nodiscard]] bool FrameSignalFollowsDisplay(QStringView PlatformName);

// The frame source of a shown window: the steady clock, the refresh rate of the window's
// screen (asked for each frame, so a window moved to another screen takes its rate), and,
// where it follows the display, the UpdateRequest that QWindow::requestUpdate delivers. Where
// it does not, the pacer's grid of refresh intervals is all.
class TWindowFrameSource final : public QObject, public TFrameSource {
public:
    explicit TWindowFrameSource(QWidget& Window, bool UseFrameSignal = FrameSignalFollowsDisplay(
                                                     QGuiApplication::platformName()));

    [[nodiscard]] TDuration Now() const override;
    [[nodiscard]] TDuration RefreshInterval() const override;
    [[nodiscard]] bool RequestFrameSignal() override;
    [[nodiscard]] bool FrameSignalArrived() const override;
    void WaitForEvents(TDuration Deadline) override;

    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    [[nodiscard]] QWindow* Window() const;

    QWidget& m_widget;
    QPointer<QWindow> m_filtered;
    QTimer m_wake;
    bool m_useFrameSignal;
    bool m_signalPending = false; // asked for and not yet come
};

// The pacing of one run or replay. Without a source the frames go back to back.
class TFramePacer {
public:
    explicit TFramePacer(TFrameSource* Source);

    // Each frame is shown for Refreshes refreshes of the grid (1 unless told): the next is due
    // at the Refreshes-th grid point after the refresh in which this one was painted, or
    // after as many frame signals. Takes effect from the frame being paced.
    void SetRefreshesPerFrame(std::int32_t Refreshes) { m_refreshes = Refreshes; }

    // The run's pending-event step: handles every waiting event, where the frame is painted,
    // then, when paced, goes on handling events until the next frame is due.
    void HandlePendingEvents();

    // Handles events, asleep between them, as long as Holding says: a paused run waits for
    // the user here. Paced or not, it wakes for events only (and once a second).
    void WaitWhile(const std::function<bool()>& Holding);

private:
    // The grid point Refreshes after the refresh in which Painted falls. The first paint of
    // the run starts the grid; a new refresh interval goes on from the start of that refresh.
    [[nodiscard]] TFrameSource::TDuration NextGridPoint(TFrameSource::TDuration Painted);

    TFrameSource* m_source;
    std::optional<TFrameSource::TDuration> m_gridStart;
    TFrameSource::TDuration m_interval{};
    std::int32_t m_refreshes = 1;
};
