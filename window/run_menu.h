// SPDX-License-Identifier: GPL-3.0-or-later
// What the run player (run_player.h) shows and says: its items in the chart's menu with their
// keys, the line the chart's tool tip gains for them, and the words the notice and screen
// readers are told of the speed, a pause and the kept frames. The player decides what each
// item does; the items only offer it, and show what can be done as the playback stands.
//
// The items: Pause (Resume, Replay) on Space, Previous frame and Next frame on comma and period,
// First frame and Last frame on Ctrl+Home and Ctrl+End, and Speed with the four speeds, then
// Slower and Faster on [ and ]. The keys work while the chart has the focus.
#pragma once

#include "run_playback.h"

#include <QString>

class QAction;
class QActionGroup;
class QLocale;
class QMenu;
class QObject;
class TChart;

// A speed's name in the menu: "Normal", "Half", "Quarter", "Eighth".
[[nodiscard]] QString SpeedName(TPlaybackSpeed Speed);
// What the notice says when the speed changes: "Speed: half, a frame every 2 refreshes."
[[nodiscard]] QString SpeedNotice(TPlaybackSpeed Speed, const QLocale& Locale);
// Said after a run's notice when its frames could not be kept to be stepped through.
[[nodiscard]] QString FramesNotKeptNotice();
// Said when a step finds no frames: none kept for want of memory, or no run yet.
[[nodiscard]] QString NothingToStepNotice(bool KeepingFailed);
// Said when the run pauses at the frame FrameNotice tells of: "Paused. Frame 12 of 30."
[[nodiscard]] QString PausedNotice(const QString& FrameNotice);
// Said, and the chart's account, when a paused run goes on.
[[nodiscard]] QString RunResumedNotice();
[[nodiscard]] QString RunInProgressDescription();

class TRunMenu {
public:
    // Adds the items to Chart's menu and their keys to Chart, with Speed checked; the speeds'
    // group belongs to Owner.
    TRunMenu(TChart& Chart, QObject& Owner, TPlaybackSpeed Speed);
    TRunMenu(const TRunMenu&) = delete;
    TRunMenu& operator=(const TRunMenu&) = delete;

    [[nodiscard]] QAction* PlayPauseAction() const { return m_playPause; }
    [[nodiscard]] QAction* PreviousAction() const { return m_previous; }
    [[nodiscard]] QAction* NextAction() const { return m_next; }
    [[nodiscard]] QAction* FirstAction() const { return m_first; }
    [[nodiscard]] QAction* LastAction() const { return m_last; }
    [[nodiscard]] QAction* SlowerAction() const { return m_slower; }
    [[nodiscard]] QAction* FasterAction() const { return m_faster; }
    [[nodiscard]] QAction* SpeedAction(TPlaybackSpeed Speed) const;

    // Space's item says what Space does now, and the items that can do nothing now are
    // disabled: all of them while Held.
    void UpdateItems(const TPlayback& Playback, bool Held);

private:
    QAction* m_playPause;
    QAction* m_previous;
    QAction* m_next;
    QAction* m_first;
    QAction* m_last;
    QMenu* m_speedMenu;
    QActionGroup* m_speeds;
    QAction* m_slower;
    QAction* m_faster;
};
