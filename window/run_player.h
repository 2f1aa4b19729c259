// SPDX-License-Identifier: GPL-3.0-or-later
// The run at one's own pace, on Chart1: its speed, pausing and resuming, stepping through the
// frames it drew, and replaying them, by keys on the focused chart and by items of its menu.
//
// The state is core's TPlayback (core/run_playback.h); this carries it out. A run hands each
// frame over as drawn (FrameDrawn, which keeps a copy of its grid) and its pacing (FramePaced,
// which paces the frame at the chosen speed and then, while paused, handles events until the
// user resumes or steps past the last frame drawn). A kept frame shown again is the very grid
// the run drew, at the size it read then. The items, their keys and the words the player says
// are in run_menu.h.
#pragma once

#include "frame_pacer.h"
#include "run_menu.h"
#include "run_playback.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <utility>

class QAction;
class TChart;
class TNotice;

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

    [[nodiscard]] QAction* PlayPauseAction() const { return m_menu.PlayPauseAction(); }
    [[nodiscard]] QAction* SpeedAction(TPlaybackSpeed Speed) const
    {
        return m_menu.SpeedAction(Speed);
    }

    // What the run calls as it draws its frames.
    void RunStarted();
    void FrameDrawn(std::int32_t Size, std::int32_t Frame, const TGrid& Grid);
    // Paces the frame just drawn, then shows what the user asks for until the run is to draw
    // its next frame.
    void FramePaced(TFramePacer& Pacer);
    void RunEnded();
    // Said after the run's notice when its frames could not be kept, else empty.
    [[nodiscard]] QString KeptNotice() const;

    // Space pauses or resumes and says so. It returns true when a replay is to start; the owner
    // then calls Replay.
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
    // Tells which frame is shown: in the notice, or, when Spoken and the data cursor is on, with
    // the cursor's value; and in the chart's account.
    void TellShownFrame(bool Spoken);
    // The frame shown in the chart's account.
    void DescribeFrame();
    void PlayUntilDrawn(TFramePacer& Pacer);
    void Pace(TFramePacer& Pacer);
    // Brings the items' texts and states, and whether the chart holds back its data notices,
    // in line with the playback as it stands now.
    void UpdateItemsAndNotices();

    TChart& m_chart;
    TNotice& m_notice;
    TSourceOf m_source;
    TDescribe m_describe;
    std::function<std::uint64_t()> m_available;
    TPlayback m_playback;
    TPlaybackSpeed m_speed = TPlaybackSpeed::Normal;
    bool m_replaying = false;
    bool m_held = false;
    bool m_tellWhenPainted =
        false; // a step asked for the frame being drawn: it is told once painted
    TRunMenu m_menu;
};
