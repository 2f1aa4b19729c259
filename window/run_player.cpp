// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_player.h"

#include "available_memory.h"
#include "chart_binding.h"
#include "run_description.h"
#include "tchart.h"
#include "tnotice.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLocale>
#include <QMenu>

#include <utility>

namespace {

// The series operations alone: what a kept frame needs to be shown again.
class TShowOps final : public TChartSeriesOps {
public:
    using TChartSeriesOps::TChartSeriesOps;
    std::int32_t ReadSize() override { return 0; }
    void HandlePendingEvents() override {}
};

QAction* MakeAction(QObject& Parent, const QString& Text, const QKeySequence& Key)
{
    auto* Action = new QAction(Text, &Parent);
    Action->setShortcut(Key);
    // Only while the chart has the focus: Space presses Start when Start has it.
    Action->setShortcutContext(Qt::WidgetShortcut);
    return Action;
}

} // namespace

QString SpeedName(TPlaybackSpeed Speed)
{
    switch (Speed) {
    case TPlaybackSpeed::Normal:
        return QCoreApplication::translate("TRunPlayer", "Normal");
    case TPlaybackSpeed::Half:
        return QCoreApplication::translate("TRunPlayer", "Half");
    case TPlaybackSpeed::Quarter:
        return QCoreApplication::translate("TRunPlayer", "Quarter");
    case TPlaybackSpeed::Eighth:
        return QCoreApplication::translate("TRunPlayer", "Eighth");
    }
    return {};
}

TRunPlayer::TRunPlayer(TChart& Chart, TNotice& Notice, TSourceOf Source, TDescribe Describe)
    : QObject(&Chart), m_chart(Chart), m_notice(Notice), m_source(std::move(Source)),
      m_describe(std::move(Describe)), m_available(AvailableProcessMemory),
      m_playPause(MakeAction(Chart, QCoreApplication::translate("TRunPlayer", "Pause"),
                             QKeySequence(Qt::Key_Space))),
      m_previous(MakeAction(Chart, QCoreApplication::translate("TRunPlayer", "Previous frame"),
                            QKeySequence(Qt::Key_Comma))),
      m_next(MakeAction(Chart, QCoreApplication::translate("TRunPlayer", "Next frame"),
                        QKeySequence(Qt::Key_Period))),
      m_first(MakeAction(Chart, QCoreApplication::translate("TRunPlayer", "First frame"),
                         QKeySequence(Qt::CTRL | Qt::Key_Home))),
      m_last(MakeAction(Chart, QCoreApplication::translate("TRunPlayer", "Last frame"),
                        QKeySequence(Qt::CTRL | Qt::Key_End))),
      m_speedMenu(new QMenu(QCoreApplication::translate("TRunPlayer", "Speed"), &Chart)),
      m_speeds(new QActionGroup(this))
{
    connect(m_previous, &QAction::triggered, this, [this] { Step(m_playback.StepBy(-1)); });
    connect(m_next, &QAction::triggered, this, [this] { Step(m_playback.StepBy(1)); });
    connect(m_first, &QAction::triggered, this, [this] { Step(m_playback.ShowFirst()); });
    connect(m_last, &QAction::triggered, this, [this] { Step(m_playback.ShowLast()); });

    m_speeds->setExclusive(true);
    for (const TPlaybackSpeed Speed : PlaybackSpeeds) {
        QAction* Item = m_speedMenu->addAction(SpeedName(Speed));
        Item->setCheckable(true);
        Item->setChecked(Speed == m_speed);
        Item->setData(RefreshesPerFrame(Speed));
        m_speeds->addAction(Item);
        connect(Item, &QAction::triggered, this, [this, Speed] { SetSpeed(Speed); });
    }
    m_speedMenu->addSeparator();
    QAction* Slower = MakeAction(*m_speedMenu, QCoreApplication::translate("TRunPlayer", "Slower"),
                                 QKeySequence(Qt::Key_BracketLeft));
    QAction* Faster = MakeAction(*m_speedMenu, QCoreApplication::translate("TRunPlayer", "Faster"),
                                 QKeySequence(Qt::Key_BracketRight));
    m_speedMenu->addActions({Slower, Faster});
    connect(Slower, &QAction::triggered, this, [this] { SetSpeed(SlowerSpeed(m_speed)); });
    connect(Faster, &QAction::triggered, this, [this] { SetSpeed(FasterSpeed(m_speed)); });

    // The chart's tooltip lists its own keys; these are the run's.
    Chart.setToolTip(
        Chart.toolTip() +
        QCoreApplication::translate("TRunPlayer",
                                    "\nA run: Space pauses, resumes or replays, comma and period "
                                    "step, Ctrl+Home and Ctrl+End go to the first and last frame, "
                                    "[ and ] make it slower and faster."));
    Chart.Menu().AddSection(
        {m_playPause, m_previous, m_next, m_first, m_last, m_speedMenu->menuAction()});
    Sync();
}

QAction* TRunPlayer::SpeedAction(TPlaybackSpeed Speed) const
{
    for (QAction* Item : m_speeds->actions()) {
        if (Item->data().toInt() == RefreshesPerFrame(Speed))
            return Item;
    }
    return nullptr;
}

void TRunPlayer::SetSpeed(TPlaybackSpeed Speed)
{
    m_speed = Speed;
    SpeedAction(Speed)->setChecked(true);
    const std::int32_t Refreshes = RefreshesPerFrame(Speed);
    m_notice.Announce(
        Refreshes == 1
            ? QCoreApplication::translate("TRunPlayer", "Speed: normal, a frame every refresh.")
            : QCoreApplication::translate("TRunPlayer", "Speed: %1, a frame every %2 refreshes.")
                  .arg(SpeedName(Speed).toLower(), m_chart.locale().toString(Refreshes)));
}

void TRunPlayer::RunStarted()
{
    m_playback.RunStarted();
    m_tellDrawn = false;
    Sync();
}

void TRunPlayer::FrameDrawn(std::int32_t Size, std::int32_t Frame, const TGrid& Grid)
{
    // Drawn while paused: a step asked for it, and it is told once painted.
    m_tellDrawn = m_playback.Mode() == TPlayback::TMode::Paused;
    m_playback.FrameDrawn(Frame, Size, Grid, m_available());
}

void TRunPlayer::FramePaced(TFramePacer& Pacer)
{
    if (std::exchange(m_tellDrawn, false))
        TellFrame(true);
    Pace(Pacer);
    PlayUntilDrawn(Pacer);
}

void TRunPlayer::RunEnded()
{
    m_playback.RunEnded();
    Sync();
}

QString TRunPlayer::KeptNotice() const
{
    if (!m_playback.Recording().Failed())
        return {};
    return QCoreApplication::translate(
        "TRunPlayer", "Its frames could not be kept for stepping through: not enough memory.");
}

bool TRunPlayer::PlayPause()
{
    const TPlayback::TToggle Toggle = m_playback.PlayPause();
    Sync();
    switch (Toggle) {
    case TPlayback::TToggle::Paused:
        m_describe(FrameDescription(m_chart, m_chart.SeriesList().Count(), m_playback.Shown(),
                                    m_playback.Live()));
        m_notice.Announce(QCoreApplication::translate("TRunPlayer", "Paused. %1")
                              .arg(FrameNotice(m_chart, m_playback.Shown())));
        return false;
    case TPlayback::TToggle::Resumed:
        // A replay's frames tell themselves.
        if (m_playback.Live()) {
            m_describe(QCoreApplication::translate("TRunPlayer", "A run is in progress."));
            m_notice.Announce(QCoreApplication::translate("TRunPlayer", "Run resumed."));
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
    m_replaying = true;
    Sync();
    TFramePacer Pacer(m_source());
    PlayUntilDrawn(Pacer);
    m_replaying = false;
    Sync();
}

void TRunPlayer::Interrupt()
{
    m_playback.Interrupt();
    Sync();
}

void TRunPlayer::SetHeld(bool Held)
{
    m_held = Held;
    Sync();
}

void TRunPlayer::Step(TPlayback::TStep Step)
{
    Sync();
    switch (Step.Kind) {
    case TPlayback::TStep::TKind::Show:
        ShowKept(Step.Frame);
        TellFrame(true);
        break;
    case TPlayback::TStep::TKind::DrawNext:
        // Told once the run has drawn it.
        break;
    case TPlayback::TStep::TKind::None:
        m_notice.Announce(
            m_playback.Recording().Failed()
                ? QCoreApplication::translate("TRunPlayer",
                                              "No frames to step through: the run's frames "
                                              "could not be kept, not enough memory.")
                : QCoreApplication::translate("TRunPlayer", "No run to step through yet."));
        break;
    }
}

bool TRunPlayer::GoToFrame(std::int32_t Frame)
{
    if (m_held)
        return false;
    const TPlayback::TStep Step = m_playback.ShowFrame(Frame);
    Sync();
    if (Step.Kind != TPlayback::TStep::TKind::Show)
        return false;
    ShowKept(Step.Frame);
    DescribeFrame();
    m_chart.Explorer().FrameShown(false);
    return true;
}

void TRunPlayer::ShowKept(std::int32_t Frame)
{
    TShowOps Ops(m_chart.Model());
    ShowGrid(Ops, m_playback.Recording().Frame(Frame).Grid);
}

void TRunPlayer::DescribeFrame()
{
    const bool RunPaused = m_playback.Live() && m_playback.Mode() == TPlayback::TMode::Paused;
    m_describe(
        FrameDescription(m_chart, m_chart.SeriesList().Count(), m_playback.Shown(), RunPaused));
}

void TRunPlayer::TellFrame(bool Spoken)
{
    const std::int32_t Frame = m_playback.Shown();
    DescribeFrame();
    TChartExplorer& Explorer = m_chart.Explorer();
    if (Spoken && Explorer.Exploring()) {
        // Painted first, so the cursor's readout stands beside the point where it now is. The
        // frame, then the value: "Frame 10, 4.15".
        m_chart.repaint();
        Explorer.FrameShown(true, FrameLead(m_chart, Frame));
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
    for (;;) {
        const TPlayback::TNext Next = m_playback.Next();
        Sync();
        switch (Next.Kind) {
        case TPlayback::TNext::TKind::Wait:
            Pacer.WaitWhile([this] { return m_playback.Waiting(); });
            break;
        case TPlayback::TNext::TKind::Show:
            ShowKept(Next.Frame);
            TellFrame(false);
            Pace(Pacer);
            break;
        case TPlayback::TNext::TKind::Draw:
        case TPlayback::TNext::TKind::End:
            return;
        }
    }
}

void TRunPlayer::Sync()
{
    using TMode = TPlayback::TMode;
    const TMode Mode = m_playback.Mode();
    const bool CanReplay = Mode == TMode::Stopped && m_playback.Kept() > 0;
    TChartMenu::SetItemText(
        *m_playPause, Mode == TMode::Paused ? QCoreApplication::translate("TRunPlayer", "Resume")
                      : CanReplay           ? QCoreApplication::translate("TRunPlayer", "Replay")
                                            : QCoreApplication::translate("TRunPlayer", "Pause"));
    // A disabled item's key does nothing either, and Qt ignores even a trigger() of it.
    m_playPause->setEnabled(!m_held && (Mode != TMode::Stopped || CanReplay));
    for (QAction* Item : {m_previous, m_next, m_first, m_last})
        Item->setEnabled(!m_held && m_playback.CanStep());
    // The values' readers hear of each frame a paused run or a step shows, not of those going by.
    const bool Moving = Mode == TMode::Playing && (m_playback.Live() || m_replaying);
    m_chart.HoldDataNotices(Moving);
}
