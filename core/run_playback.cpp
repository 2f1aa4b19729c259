// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_playback.h"

#include <algorithm>
#include <new>
#include <utility>

// Moves between playback speeds, keeps copies of the frames a run drew, and decides what is shown
// next. RunStarted empties the recording, each FrameDrawn adds to it, and RunEnded leaves it in
// place for stepping and replay. The commands only change the mode, the shown frame and pending
// requests; Next turns that state into one action at a time. Kept() falls to 0 once recording
// fails, which turns off stepping back and replay while the run can still draw.
TPlaybackSpeed SlowerSpeed(TPlaybackSpeed Speed)
{
    const auto At = std::find(PlaybackSpeeds.begin(), PlaybackSpeeds.end(), Speed);
    return At + 1 < PlaybackSpeeds.end() ? *(At + 1) : Speed;
}

TPlaybackSpeed FasterSpeed(TPlaybackSpeed Speed)
{
    const auto At = std::find(PlaybackSpeeds.begin(), PlaybackSpeeds.end(), Speed);
    return At > PlaybackSpeeds.begin() && At < PlaybackSpeeds.end() ? *(At - 1) : Speed;
}

void TRunRecording::Clear()
{
    // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
    std::vector<TRecordedFrame>().swap(m_frames);
    m_failed = false;
}

long double TRunRecording::CopyBytes(std::int32_t N)
{
    // Floating point from here on, so the square cannot overflow an integer; a negative N counts
    // as 0.
    const long double Rows = std::max(N, 0);
    return Rows * Rows * sizeof(double) + Rows * sizeof(std::vector<double>) +
           sizeof(TRecordedFrame);
}

bool TRunRecording::Record(std::int32_t Size, const TGrid& Grid, std::uint64_t AvailableBytes)
{
    // The failure lasts until Clear, so a later, smaller frame cannot start a recording with a
    // gap.
    if (m_failed)
        return false;
    if (m_frames.size() >= static_cast<std::size_t>(FrameCount))
        return true;
    const auto Rows = static_cast<std::int32_t>(Grid.size());
    if (AvailableBytes == 0 || CopyBytes(Rows) <= static_cast<long double>(AvailableBytes)) {
        try {
            // The run's thirty frames at most: the place for them all is taken at once.
            m_frames.reserve(static_cast<std::size_t>(FrameCount));
            m_frames.push_back({Size, Grid});
            return true;
        } catch (const std::bad_alloc&) {
        }
    }
    // A run with some of its frames missing cannot be stepped through, so none are kept.
    Clear();
    m_failed = true;
    return false;
}

std::vector<double> TRunRecording::ValuesAt(std::int32_t Row, std::int32_t Column) const
{
    std::vector<double> Values;
    if (Row < 0 || Column < 0)
        return Values;
    // Frames too small for the cell are skipped, so an index in the result need not match a frame
    // number.
    for (const TRecordedFrame& Frame : m_frames) {
        const auto R = static_cast<std::size_t>(Row);
        const auto C = static_cast<std::size_t>(Column);
        if (R < Frame.Grid.size() && C < Frame.Grid[R].size())
            Values.push_back(Frame.Grid[R][C]);
    }
    return Values;
}

void TPlayback::RunStarted()
{
    m_recording.Clear();
    m_mode = TMode::Playing;
    m_live = true;
    m_shown = 0;
    m_drawNext = false;
    m_replayFrom.reset();
}

void TPlayback::FrameDrawn(std::int32_t Number, std::int32_t Size, const TGrid& Grid,
                           std::uint64_t AvailableBytes)
{
    // The result can be ignored: after a failure Kept() is 0.
    m_recording.Record(Size, Grid, AvailableBytes);
    m_shown = Number;
    // One request draws one frame; a paused run then waits again.
    m_drawNext = false;
}

void TPlayback::RunEnded()
{
    m_live = false;
    m_mode = TMode::Stopped;
    m_drawNext = false;
}

TPlayback::TToggle TPlayback::PlayPause()
{
    switch (m_mode) {
    case TMode::Playing:
        m_mode = TMode::Paused;
        return TToggle::Paused;
    case TMode::Paused:
        m_mode = TMode::Playing;
        m_drawNext = false;
        return TToggle::Resumed;
    case TMode::Stopped:
        break;
    }
    if (Kept() == 0)
        return TToggle::None;
    // The replay starts at the frame the user stepped back to, or at the first one when the run's
    // last frame is shown.
    m_replayFrom = m_shown >= 1 && m_shown < Kept() ? m_shown : 1;
    m_mode = TMode::Playing;
    return TToggle::Replay;
}

TPlayback::TStep TPlayback::GoTo(std::int32_t Target, bool PastLastDraws)
{
    if (m_mode == TMode::Playing)
        m_mode = TMode::Paused;
    // Stepping cancels a replay start not yet shown, which would otherwise override this target.
    m_replayFrom.reset();
    // The frame after the last one drawn does not exist yet: the paused run draws it.
    if (PastLastDraws && m_live && Target > Kept()) {
        m_drawNext = true;
        return {TStep::TKind::DrawNext};
    }
    if (Kept() == 0)
        return {TStep::TKind::None};
    // Kept() is at least 1 here, so the clamp's bounds are in order.
    m_shown = std::clamp(Target, 1, Kept());
    return {TStep::TKind::Show, m_shown};
}

TPlayback::TStep TPlayback::StepBy(std::int32_t Delta)
{
    // With 5 frames kept and frame 5 shown, a step forward targets 6: a live run draws it, an
    // ended one stays at 5.
    return GoTo(m_shown + Delta, Delta > 0);
}

TPlayback::TStep TPlayback::ShowFirst()
{
    return GoTo(1, false);
}

TPlayback::TStep TPlayback::ShowLast()
{
    return GoTo(Kept(), false);
}

TPlayback::TStep TPlayback::ShowFrame(std::int32_t Number)
{
    return GoTo(Number, false);
}

void TPlayback::Interrupt()
{
    m_drawNext = false;
    m_replayFrom.reset();
    // A live run must return to Playing, or Next would keep answering Wait and the run would never
    // finish.
    if (m_live)
        m_mode = TMode::Playing;
    else
        m_mode = TMode::Stopped;
}

TPlayback::TNext TPlayback::Next()
{
    switch (m_mode) {
    case TMode::Stopped:
        return {TNext::TKind::End};
    case TMode::Paused:
        return {m_drawNext ? TNext::TKind::Draw : TNext::TKind::Wait};
    case TMode::Playing:
        break;
    }
    if (m_replayFrom) {
        // Taking the value clears it, so the start frame is shown once without being incremented
        // past. With 30 kept and 30 shown, a replay gives 1, then 2 to 30, then End.
        m_shown = *std::exchange(m_replayFrom, std::nullopt);
        return {TNext::TKind::Show, m_shown};
    }
    // Frames stepped back over are shown again before the run draws on.
    if (m_shown < Kept())
        return {TNext::TKind::Show, ++m_shown};
    if (m_live)
        return {TNext::TKind::Draw};
    m_mode = TMode::Stopped;
    return {TNext::TKind::End};
}
