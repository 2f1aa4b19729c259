// SPDX-License-Identifier: GPL-3.0-or-later
// A run studied at one's own pace: how many refreshes each frame is shown for, the frames a
// run drew kept to be shown again, and what pausing, stepping and replaying do with them. The
// window carries the answers out on the chart; nothing here draws or waits.
#pragma once

#include "bell_animation.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// How many display refreshes each frame is shown for.
enum class TPlaybackSpeed : std::int32_t { Normal = 1, Half = 2, Quarter = 4, Eighth = 8 };

// Fastest first, as the speed menu lists them.
inline constexpr std::array<TPlaybackSpeed, 4> PlaybackSpeeds = {
    TPlaybackSpeed::Normal, TPlaybackSpeed::Half, TPlaybackSpeed::Quarter, TPlaybackSpeed::Eighth};

[[nodiscard]] constexpr std::int32_t RefreshesPerFrame(TPlaybackSpeed Speed)
{
    return static_cast<std::int32_t>(Speed);
}
// The next speed down or up; the slowest and the fastest stay as they are.
[[nodiscard]] TPlaybackSpeed SlowerSpeed(TPlaybackSpeed Speed);
[[nodiscard]] TPlaybackSpeed FasterSpeed(TPlaybackSpeed Speed);

// One frame as the run drew it.
struct TRecordedFrame {
    std::int32_t Size = 0;
    TGrid Grid;
};

// The frames of the last run, copied as they were drawn: at most FrameCount grids, so at most
// FrameCount x N^2 values.
class TRunRecording {
public:
    // Forgets the last run's frames (their memory goes back) and keeps frames again.
    void Clear();
    // Keeps a copy of Grid, drawn at Size, as the next frame. A copy that does not fit in
    // AvailableBytes (0: the system does not say), or cannot be had, forgets every frame and
    // keeps none until Clear: false then, and Failed() from then on. Frames after FrameCount
    // are not kept.
    bool Record(std::int32_t Size, const TGrid& Grid, std::uint64_t AvailableBytes);

    [[nodiscard]] bool Failed() const { return m_failed; }
    [[nodiscard]] std::int32_t Count() const { return static_cast<std::int32_t>(m_frames.size()); }
    // Frame Number, 1 to Count().
    [[nodiscard]] const TRecordedFrame& Frame(std::int32_t Number) const
    {
        return m_frames[static_cast<std::size_t>(Number - 1)];
    }
    // The value of row Row, column Column in each kept frame that has it, first to last.
    [[nodiscard]] std::vector<double> ValuesAt(std::int32_t Row, std::int32_t Column) const;

    // What a copy of a grid of size N takes: its values and its rows.
    [[nodiscard]] static long double CopyBytes(std::int32_t N);

private:
    std::vector<TRecordedFrame> m_frames;
    bool m_failed = false;
};

// Where the frames stand: a run drawing or paused, the frames stepped through or replayed.
// The window asks Next() whenever a frame has been paced, and carries out the user's keys
// through the commands, which say what to show.
class TPlayback {
public:
    // Stopped: no run and no replay goes on; Playing: a run draws or a replay shows frames;
    // Paused: either waits for the user.
    enum class TMode { Stopped, Playing, Paused };

    // What the playing window does next.
    struct TNext {
        enum class TKind {
            Wait, // paused: handle events until the user does something
            Show, // show kept frame Frame, then pace it
            Draw, // let the run draw its next frame
            End   // the replay is over, or was stopped
        };
        TKind Kind;
        std::int32_t Frame = 0;
    };

    // What a step comes to.
    struct TStep {
        enum class TKind {
            Show,     // show kept frame Frame now
            DrawNext, // the paused run draws its next frame, and stays paused
            None      // no frames are kept
        };
        TKind Kind;
        std::int32_t Frame = 0;
    };

    // What Space comes to.
    enum class TToggle { Paused, Resumed, Replay, None };

    void RunStarted();
    // The run drew frame Number at Size from Grid: it is shown, and kept if memory allows.
    void FrameDrawn(std::int32_t Number, std::int32_t Size, const TGrid& Grid,
                    std::uint64_t AvailableBytes);
    // The run ended, at its last frame or with an error.
    void RunEnded();

    // Pauses what plays, resumes what is paused, or (stopped) replays the kept frames from
    // the one shown, or from the first when the last is shown. The caller then shows frames
    // as Next() says.
    TToggle PlayPause();
    // The previous (Delta -1) or next (Delta 1) frame; what plays is paused first. Past the
    // last frame a paused run draws its next one; otherwise the first and last stay put.
    TStep StepBy(std::int32_t Delta);
    TStep ShowFirst();
    TStep ShowLast();
    // Kept frame Number, brought into 1 to Kept(); what plays is paused first. None is drawn.
    TStep ShowFrame(std::int32_t Number);
    // The window closes or a new run is asked for: a replay stops, a paused run goes on.
    void Interrupt();

    [[nodiscard]] TNext Next();

    [[nodiscard]] TMode Mode() const { return m_mode; }
    // Paused with nothing asked for: the window waits for the user.
    [[nodiscard]] bool Waiting() const { return m_mode == TMode::Paused && !m_drawNext; }
    // A run is drawing its frames (also while paused).
    [[nodiscard]] bool Live() const { return m_live; }
    // The frame on the chart, 0 before any.
    [[nodiscard]] std::int32_t Shown() const { return m_shown; }
    // The frames that can be stepped through: none before a run, or when they could not be
    // kept.
    [[nodiscard]] std::int32_t Kept() const
    {
        return m_recording.Failed() ? 0 : m_recording.Count();
    }
    // Whether a step can do anything now.
    [[nodiscard]] bool CanStep() const
    {
        return Kept() > 0 || (m_live && m_mode != TMode::Stopped);
    }
    [[nodiscard]] const TRunRecording& Recording() const { return m_recording; }

private:
    TStep GoTo(std::int32_t Target, bool PastLastDraws);

    TRunRecording m_recording;
    TMode m_mode = TMode::Stopped;
    bool m_live = false;
    std::int32_t m_shown = 0;
    bool m_drawNext = false;                  // paused, with the run's next frame asked for
    std::optional<std::int32_t> m_replayFrom; // the first frame a replay shows
};
