// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_player.h"

#include "available_memory.h"
#include "model_binding.h"
#include "run_description.h"
#include "tchart.h"
#include "tnotice.h"

#include <QAction>

#include <utility>

namespace {

// The series operations alone: what a kept frame needs to be put on the chart again.
class TKeptFrameBinding final : public TModelBinding {
public:
    using TModelBinding::TModelBinding;
    // A kept grid already has its size, so there is none to read.
    std::int32_t ReadSize() override { return 0; }
    void HandlePendingEvents() override {}
};

} // namespace

// The chart is the Qt parent and deletes the player; the notice is held by reference and must
// outlive it. The menu member is declared last, so the speed passed to it already has its value.
TRunPlayer::TRunPlayer(TChart& Chart, TNotice& Notice, TSourceOf Source, TDescribe Describe)
    : QObject(&Chart), m_chart(Chart), m_notice(Notice), m_source(std::move(Source)),
      m_describe(std::move(Describe)), m_available(AvailableProcessMemory),
      m_menu(Chart, *this, m_speed)
{
    // StepBy moves the playback and returns what is to be shown; Step then carries that out. The
    // first and last frame work the same way.
    connect(m_menu.PreviousAction(), &QAction::triggered, this,
            [this] { Step(m_playback.StepBy(-1)); });
    connect(m_menu.NextAction(), &QAction::triggered, this, [this] { Step(m_playback.StepBy(1)); });
    connect(m_menu.FirstAction(), &QAction::triggered, this,
            [this] { Step(m_playback.ShowFirst()); });
    connect(m_menu.LastAction(), &QAction::triggered, this,
            [this] { Step(m_playback.ShowLast()); });
    for (const TPlaybackSpeed Speed : PlaybackSpeeds)
        connect(m_menu.SpeedAction(Speed), &QAction::triggered, this,
                [this, Speed] { SetSpeed(Speed); });
    connect(m_menu.SlowerAction(), &QAction::triggered, this,
            [this] { SetSpeed(SlowerSpeed(m_speed)); });
    connect(m_menu.FasterAction(), &QAction::triggered, this,
            [this] { SetSpeed(FasterSpeed(m_speed)); });
    // Sets the items for a playback that has no run yet.
    UpdateItemsAndNotices();
}

void TRunPlayer::SetSpeed(TPlaybackSpeed Speed)
{
    // The pacer is not told here: Pace reads this before each frame, so a change made during a run
    // or replay counts from the next frame paced.
    m_speed = Speed;
    // Needed when the change comes from Slower, Faster or a caller. Checking an item in code does
    // not emit triggered, so this does not call SetSpeed again.
    SpeedAction(Speed)->setChecked(true);
    m_notice.Announce(SpeedNotice(Speed, m_chart.locale()));
}

void TRunPlayer::RunStarted()
{
    m_playback.RunStarted();
    // A step asked for in an earlier run must not be told in this one.
    m_tellWhenPainted = false;
    UpdateItemsAndNotices();
}

void TRunPlayer::FrameDrawn(std::int32_t Size, std::int32_t Frame, const TGrid& Grid)
{
    // A frame drawn while the run is paused was asked for by a step, and is told once it has been
    // painted.
    m_tellWhenPainted = m_playback.Mode() == TPlayback::TMode::Paused;
    m_playback.FrameDrawn(Frame, Size, Grid, m_available());
}

void TRunPlayer::FramePaced(TFramePacer& Pacer)
{
    // The flag is cleared as it is read, so a frame stepped to is told once.
    if (std::exchange(m_tellWhenPainted, false))
        TellShownFrame(true);
    // Pacing handles events, so a Space pressed meanwhile is seen by the loop that follows, before
    // the run draws another frame.
    Pace(Pacer);
    PlayUntilDrawn(Pacer);
}

void TRunPlayer::RunEnded()
{
    m_playback.RunEnded();
    UpdateItemsAndNotices();
}

QString TRunPlayer::KeptNotice() const
{
    if (!m_playback.Recording().Failed())
        return {};
    return FramesNotKeptNotice();
}

bool TRunPlayer::PlayPause()
{
    // The toggle comes first because the items and the sentences below describe the state it
    // leaves.
    const TPlayback::TToggle Toggle = m_playback.PlayPause();
    UpdateItemsAndNotices();
    switch (Toggle) {
    case TPlayback::TToggle::Paused:
        // The number of series on the chart serves as the size, so the account fits the frame
        // shown even if another size has been entered since.
        m_describe(FrameDescription(m_chart, m_chart.SeriesList().Count(), m_playback.Shown(),
                                    m_playback.Live()));
        m_notice.Announce(PausedNotice(FrameNotice(m_chart, m_playback.Shown())));
        return false;
    case TPlayback::TToggle::Resumed:
        // A replay says nothing here: each frame it shows is told as it is shown.
        if (m_playback.Live()) {
            m_describe(RunInProgressDescription());
            m_notice.Announce(RunResumedNotice());
        }
        return false;
    case TPlayback::TToggle::Replay:
        return true;
    case TPlayback::TToggle::None:
        break;
    }
    return false;
}

void TRunPlayer::Replay()
{
    // Set before the items are updated, because the data notices are held back for a replay only
    // while this is true. The call returns when the playback ends or is interrupted; events are
    // handled inside it.
    m_replaying = true;
    UpdateItemsAndNotices();
    TFramePacer Pacer(m_source());
    PlayUntilDrawn(Pacer);
    m_replaying = false;
    UpdateItemsAndNotices();
}

void TRunPlayer::Interrupt()
{
    // This only changes the playback's state. When called from an event handled inside
    // PlayUntilDrawn, the loop acts on it once that event returns.
    m_playback.Interrupt();
    UpdateItemsAndNotices();
}

void TRunPlayer::SetHeld(bool Held)
{
    m_held = Held;
    UpdateItemsAndNotices();
}

void TRunPlayer::Step(TPlayback::TStep Step)
{
    UpdateItemsAndNotices();
    switch (Step.Kind) {
    case TPlayback::TStep::TKind::Show:
        ShowKept(Step.Frame);
        TellShownFrame(true);
        break;
    case TPlayback::TStep::TKind::DrawNext:
        // The frame is told once the run has drawn and painted it (FramePaced).
        break;
    case TPlayback::TStep::TKind::None:
        m_notice.Announce(NothingToStepNotice(m_playback.Recording().Failed()));
        break;
    }
}

bool TRunPlayer::GoToFrame(std::int32_t Frame)
{
    // Disabled items stop keys and menu choices but not a direct call, so the hold is checked here
    // too.
    if (m_held)
        return false;
    const TPlayback::TStep Step = m_playback.ShowFrame(Frame);
    UpdateItemsAndNotices();
    if (Step.Kind != TPlayback::TStep::TKind::Show)
        return false;
    ShowKept(Step.Frame);
    DescribeFrame();
    m_chart.Explorer().FrameShown(false);
    return true;
}

void TRunPlayer::ShowKept(std::int32_t Frame)
{
    TKeptFrameBinding Binding(m_chart.Model());
    ShowGrid(Binding, m_playback.Recording().Frame(Frame).Grid);
}

void TRunPlayer::DescribeFrame()
{
    // Both tests are needed: a live run that is playing, and a pause with no live run behind it,
    // are told as a frame shown, not as a paused run.
    const bool RunPaused = m_playback.Live() && m_playback.Mode() == TPlayback::TMode::Paused;
    m_describe(
        FrameDescription(m_chart, m_chart.SeriesList().Count(), m_playback.Shown(), RunPaused));
}

void TRunPlayer::TellShownFrame(bool Spoken)
{
    const std::int32_t Frame = m_playback.Shown();
    DescribeFrame();
    TChartExplorer& Explorer = m_chart.Explorer();
    if (Spoken && Explorer.Exploring()) {
        // The chart is painted first, so that the cursor's readout stands beside the point where it
        // now is. The frame comes first, then the value: "Frame 10, 4.15".
        m_chart.repaint();
        Explorer.FrameShown(true, FrameLead(m_chart, Frame));
        // The explorer has already said the frame with its value; going on would announce the
        // frame a second time.
        return;
    }
    m_notice.Announce(FrameNotice(m_chart, Frame));
    Explorer.FrameShown(false);
}

void TRunPlayer::Pace(TFramePacer& Pacer)
{
    Pacer.SetRefreshesPerFrame(RefreshesPerFrame(m_speed));
    Pacer.HandlePendingEvents();
}

void TRunPlayer::PlayUntilDrawn(TFramePacer& Pacer)
{
    // Carries out the playback's answers until the run must draw or nothing is left to show. For a
    // paused run the answer is Wait, and the pacer handles events until the user resumes or steps
    // on; the next answer is then Draw, and returning lets the run compute that frame. In a replay
    // each Show puts up a kept frame, tells it and paces it, until End.
    for (;;) {
        const TPlayback::TNext Next = m_playback.Next();
        UpdateItemsAndNotices();
        switch (Next.Kind) {
        case TPlayback::TNext::TKind::Wait:
            Pacer.WaitWhile([this] { return m_playback.Waiting(); });
            break;
        case TPlayback::TNext::TKind::Show:
            ShowKept(Next.Frame);
            TellShownFrame(false);
            Pace(Pacer);
            break;
        case TPlayback::TNext::TKind::Draw:
        case TPlayback::TNext::TKind::End:
            return;
        }
    }
}

void TRunPlayer::UpdateItemsAndNotices()
{
    m_menu.UpdateItems(m_playback, m_held);
    // The values' readers hear of each frame a paused run or a step shows, not of those going by.
    const bool Moving =
        m_playback.Mode() == TPlayback::TMode::Playing && (m_playback.Live() || m_replaying);
    // Playing alone is not enough: a run must be live or Replay under way. Pausing a live run
    // makes this false, so readers hear of the values again.
    m_chart.HoldDataNotices(Moving);
}
