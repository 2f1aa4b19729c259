// Frame pacing: every frame of a run is presented on a display refresh of its own.
//
// A run draws its frames back to back and lets the window handle its pending events once per
// frame. Painted as fast as they are computed, thirty frames reach the screen within two or
// three refreshes and nobody sees the bell grow. So after a frame's paint the pending-event
// step goes on handling events, asleep in the event loop, until the window can take the next
// frame: the display has signalled its next frame (QWindow::requestUpdate) and at least one
// refresh interval separates the two paints. A frame that takes a refresh or longer to compute
// and paint waits for nothing.
#pragma once

#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QStringView>
#include <QTimer>

#include <chrono>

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
    // Asks for the display's next frame signal; FrameSignalArrived tells when it has come.
    virtual void RequestFrameSignal() = 0;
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
// screen, and, where it follows the display, the UpdateRequest that QWindow::requestUpdate
// delivers. Where it does not, the refresh interval the pacer keeps between frames is all.
class TWindowFrameSource final : public QObject, public TFrameSource {
public:
    explicit TWindowFrameSource(QWidget& Window, bool UseFrameSignal = FrameSignalFollowsDisplay(
                                                     QGuiApplication::platformName()));

    [[nodiscard]] TDuration Now() const override;
    [[nodiscard]] TDuration RefreshInterval() const override;
    void RequestFrameSignal() override;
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

// The pacing of one run. Without a source the frames go back to back.
class TFramePacer {
public:
    explicit TFramePacer(TFrameSource* Source);

    // The run's pending-event step: handles every waiting event, where the frame is painted,
    // then, when paced, goes on handling events until the window can take the next frame.
    void HandlePendingEvents();

private:
    TFrameSource* m_source;
    // When the last step returned: what follows until the next paint is a frame's own work.
    TFrameSource::TDuration m_stepReturned{};
};
