// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_explorer.h"

#include "chart_data_summary.h"
#include "tsound_player.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QRect>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// The keys that move the cursor, and where.
constexpr std::pair<int, TCursorMove> CursorKeys[] = {
    {Qt::Key_Left, TCursorMove::Left},     {Qt::Key_Right, TCursorMove::Right},
    {Qt::Key_Up, TCursorMove::Up},         {Qt::Key_Down, TCursorMove::Down},
    {Qt::Key_Home, TCursorMove::Home},     {Qt::Key_End, TCursorMove::End},
    {Qt::Key_PageUp, TCursorMove::PageUp}, {Qt::Key_PageDown, TCursorMove::PageDown},
    {Qt::Key_P, TCursorMove::Highest},
};

// Said where the frame shown has no point for the cursor.
QString NoPointsHere()
{
    return QCoreApplication::translate("TChartExplorer", "No points here.");
}

} // namespace

TChartExplorer::TChartExplorer(QWidget& Widget, TExplorableChart& Chart)
    : QObject(&Widget), m_widget(Widget), m_chart(Chart), m_player(new TSoundPlayer(this))
{
    Widget.installEventFilter(this);
}

TChartExplorer::~TChartExplorer() = default;

std::optional<TCursorPosition> TChartExplorer::Position() const
{
    if (!m_exploring)
        return std::nullopt;
    return ExistingPosition(m_chart.ExploredSnapshot().Series, m_position);
}

void TChartExplorer::Start()
{
    const TChartSnapshot Snapshot = m_chart.ExploredSnapshot();
    const std::optional<TCursorPosition> Start = CursorStart(Snapshot.Series);
    if (!Start) {
        m_chart.Tell(QCoreApplication::translate("TChartExplorer", "No points to explore."));
        return;
    }
    m_exploring = true;
    m_position = *Start;
    TellPosition();
}

void TChartExplorer::Stop()
{
    if (!m_exploring)
        return;
    m_exploring = false;
    m_player->Stop();
    QToolTip::hideText();
    m_chart.MarkMoved();
    m_chart.Tell(QCoreApplication::translate("TChartExplorer", "Exploring ended."));
}

void TChartExplorer::FrameShown(bool Tell, const QString& Lead)
{
    if (!m_exploring)
        return;
    m_chart.MarkMoved();
    if (Tell)
        TellPosition(Lead);
}

bool TChartExplorer::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched != &m_widget)
        return false;
    if (Event->type() == QEvent::KeyPress)
        return KeyPress(static_cast<const QKeyEvent&>(*Event));
    if (Event->type() == QEvent::FocusOut && m_exploring) {
        // The keys went elsewhere: the sound stops with them; the cursor waits for their return.
        m_player->Stop();
        QToolTip::hideText();
    }
    return false;
}

bool TChartExplorer::KeyPress(const QKeyEvent& Event)
{
    // Keys with Alt or the system key belong to the screen reader and the window manager.
    const Qt::KeyboardModifiers Modifiers = Event.modifiers() & ~Qt::KeypadModifier;
    if (Modifiers != Qt::NoModifier)
        return false;
    const int Key = Event.key();
    if (!m_exploring) {
        if (Key != Qt::Key_Return && Key != Qt::Key_Enter)
            return false;
        Start();
        return true;
    }
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        Stop();
        return true;
    case Qt::Key_S:
        PlaySeries();
        return true;
    case Qt::Key_G:
        PlayGrowth();
        return true;
    default:
        break;
    }
    for (const auto& [Pressed, To] : CursorKeys)
        if (Key == Pressed) {
            Move(To);
            return true;
        }
    // Everything else (zooming, the menu, the player's keys) works as when not exploring.
    return false;
}

void TChartExplorer::Move(TCursorMove Move)
{
    const TChartSnapshot Snapshot = m_chart.ExploredSnapshot();
    const std::optional<TCursorStep> Step = MoveCursor(Snapshot.Series, m_position, Move);
    if (!Step) {
        m_chart.Tell(QCoreApplication::translate("TChartExplorer", "No points to explore."));
        return;
    }
    m_position = Step->Position;
    TellPosition();
}

void TChartExplorer::TellPosition(const QString& Lead)
{
    // Where the cursor stands on the frame shown, which may have fewer points than the one it
    // was put on, or none; m_position stays the point it was put on, for the frames to come.
    const TChartSnapshot Snapshot = m_chart.ExploredSnapshot();
    const std::optional<TCursorPosition> At = ExistingPosition(Snapshot.Series, m_position);
    const QString Text = At ? CursorText(Snapshot, *At) : NoPointsHere();
    // The point is told first, so that a screen reader hears it however long the drawing takes.
    m_chart.Tell(Lead.isEmpty() ? Text : Lead + u' ' + Text);
    m_chart.MarkMoved();
    if (At)
        m_chart.ShowPoint(*At);
    const std::optional<QPointF> On = At ? m_chart.PointOnScreen(*At) : std::nullopt;
    if (!On) {
        QToolTip::hideText();
        return;
    }
    const QPoint Point = On->toPoint();
    // The pointer's readout shows beside the mark.
    QToolTip::showText(m_widget.mapToGlobal(Point), Text, &m_widget, QRect(Point, QSize(1, 1)));
}

TToneRange TChartExplorer::Range(const TChartSnapshot& Snapshot) const
{
    // The vertical axis' range: the notes sound where the values are drawn.
    const TAxisSettings& Axis = Snapshot.Settings.LeftAxis;
    if (!Axis.AutoMinimum() && !Axis.AutoMaximum() && Axis.Maximum > Axis.Minimum)
        return {Axis.Minimum, Axis.Maximum};
    const TDataSummary Summary = SummarizeData(Snapshot.Series);
    if (Summary.HasValues && Summary.MaximumY > Summary.MinimumY)
        return {Summary.MinimumY, Summary.MaximumY};
    return {};
}

void TChartExplorer::PlaySeries()
{
    if (m_player->Playing()) {
        m_player->Stop();
        return;
    }
    const TChartSnapshot Snapshot = m_chart.ExploredSnapshot();
    const std::optional<TCursorPosition> At = ExistingPosition(Snapshot.Series, m_position);
    if (!At) {
        m_chart.Tell(NoPointsHere());
        return;
    }
    Play(SonifySeries(Snapshot.Series[std::size_t(At->Series)].Values, Range(Snapshot)));
}

void TChartExplorer::PlayGrowth()
{
    if (m_player->Playing()) {
        m_player->Stop();
        return;
    }
    const TChartSnapshot Snapshot = m_chart.ExploredSnapshot();
    const std::optional<TCursorPosition> At = ExistingPosition(Snapshot.Series, m_position);
    if (!At) {
        m_chart.Tell(NoPointsHere());
        return;
    }
    const std::vector<double> Growth = m_chart.GrowthOf(*At);
    if (Growth.empty()) {
        m_chart.Tell(QCoreApplication::translate("TChartExplorer", "No run to play yet."));
        return;
    }
    const int Points = Snapshot.Series[std::size_t(At->Series)].Count();
    Play(SonifyGrowth(Growth, PanAt(std::size_t(At->Point), std::size_t(Points)), Range(Snapshot)));
}

void TChartExplorer::Play(std::vector<float> Samples)
{
    if (m_player->Play(std::move(Samples)) || m_noOutputAnnounced)
        return;
    // This is said once: a user without speakers need not hear it at every key.
    m_noOutputAnnounced = true;
    m_chart.Tell(QCoreApplication::translate("TChartExplorer", "No sound output."));
}
