// SPDX-License-Identifier: GPL-3.0-or-later
// The run at one's own pace, on Chart1: its speed, pausing and resuming, stepping through the
// frames it drew, and replaying them, by keys on the focused chart and by items of its menu.
//
// The state is core's TPlayback (core/run_playback.h); this carries it out. A run hands each
// frame over as drawn (FrameDrawn, which keeps a copy of its grid) and its pacing (FramePaced,
// which paces the frame at the chosen speed and then, while paused, handles events until the
// user resumes or steps past the last frame drawn). A kept frame shown again is the very grid
// the run drew, at the size it read then.
//
// Keys, while the chart has the focus: Space pauses, resumes, or after a run replays; comma
// and period step back and on; Ctrl+Home and Ctrl+End go to the first and the last frame; [
// and ] make it slower and faster (Normal, Half, Quarter, Eighth: a frame every 1, 2, 4 or 8
// refreshes). The items: Pause (Resume, Replay), Previous frame, Next frame, First frame, Last
// frame, and Speed with the four speeds, Slower and Faster.
#pragma once

#include "frame_pacer.h"
#include "run_playback.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <utility>

class QAction;
class QActionGroup;
class QMenu;
class TChart;
class TNotice;

// A speed's name in the menu: "Normal", "Half", "Quarter", "Eighth".
[[nodiscard]] QString SpeedName(TPlaybackSpeed Speed);

class TRunPlayer final : public QObject {
public:
    // Where the frames are paced from now; none for frames back to back.
    using TSourceOf = std::function<TFrameSource*()>;
    // Sets the chart's account of the run after its summary.
    using TDescribe = std::function<void(const QString& State)>;

    // Adds its items to Chart's menu and its keys to Chart. Space's item is the owner's to
    // connect: a replay it starts is the owner's to guard (PlayPause, then Replay).
    TRunPlayer(TChart& Chart, TNotice& Notice, TSourceOf Source, TDescribe Describe);

    [[nodiscard]] TPlaybackSpeed Speed() const { return m_speed; }
    void SetSpeed(TPlaybackSpeed Speed);
    [[nodiscard]] const TPlayback& Playback() const { return m_playback; }

    // Bytes the process can still get, asked before each frame is kept; by default the
    // system's answer (available_memory.h). Tests make it short.
    void SetAvailableMemory(std::function<std::uint64_t()> Available)
    {
        m_available = std::move(Available);
    }

    [[nodiscard]] QAction* PlayPauseAction() const { return m_playPause; }
    [[nodiscard]] QAction* SpeedAction(TPlaybackSpeed Speed) const;

    // The run's side.
    void RunStarted();
    void FrameDrawn(std::int32_t Size, std::int32_t Frame, const TGrid& Grid);
    // Paces the frame just drawn, then shows what the user asks for until the run is to draw
    // its next frame.
    void FramePaced(TFramePacer& Pacer);
    void RunEnded();
    // Said after the run's notice when its frames could not be kept, else empty.
    [[nodiscard]] QString KeptNotice() const;

    // Space: pauses or resumes and tells so. True when a replay is to start: the owner then
    // calls Replay.
    [[nodiscard]] bool PlayPause();
    // Shows the kept frames at the speed, from where PlayPause put them, to the last or until
    // interrupted.
    void Replay();
    [[nodiscard]] bool Replaying() const { return m_replaying; }
    // Shows kept frame Frame (brought into the frames kept), pausing what plays, as a step
    // does but without telling it: the caller tells where it went. False when no frames are
    // kept.
    bool GoToFrame(std::int32_t Frame);
    // The window closes or Start is pressed: a replay ends, a paused run goes on to its end.
    void Interrupt();
    // While held, Space, the steps and their items do nothing (the items are disabled): an
    // export from the window handles events in its own steps, and a replay or a pause begun
    // there would hold it up. The speed still changes; an export keeps the one it started with.
    void SetHeld(bool Held);
    [[nodiscard]] bool Held() const { return m_held; }

private:
    void Step(TPlayback::TStep Step);
    void ShowKept(std::int32_t Frame);
    // The frame shown told: in the notice, or with the data cursor's value when Spoken and the
    // cursor is on; and in the chart's account.
    void TellFrame(bool Spoken);
    // The frame shown in the chart's account.
    void DescribeFrame();
    void PlayUntilDrawn(TFramePacer& Pacer);
    void Pace(TFramePacer& Pacer);
    // The items' texts and states, and the chart's data notices, as the mode is now.
    void Sync();

    TChart& m_chart;
    TNotice& m_notice;
    TSourceOf m_source;
    TDescribe m_describe;
    std::function<std::uint64_t()> m_available;
    TPlayback m_playback;
    TPlaybackSpeed m_speed = TPlaybackSpeed::Normal;
    bool m_replaying = false;
    bool m_held = false;
    bool m_tellDrawn = false; // the frame being drawn was asked for by a step
    QAction* m_playPause;
    QAction* m_previous;
    QAction* m_next;
    QAction* m_first;
    QAction* m_last;
    QMenu* m_speedMenu;
    QActionGroup* m_speeds;
};
