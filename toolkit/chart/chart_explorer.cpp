// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_explorer.h"

#include "chart_data_summary.h"
#include "tsound_player.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QRect>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <array>
#include <iterator>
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

// The sound's speeds, slowest first; F and Shift+F step through them.
constexpr std::array<double, 5> SoundSpeeds = {MinSoundSpeed, 0.75, 1, 1.5, MaxSoundSpeed};
constexpr int NormalSpeed = 2;

// At most this long from a key's release to its next press, the press is the key held down.
constexpr qint64 UnmarkedRepeatMs = 15;

// Said where the frame shown has no point for the cursor.
QString NoPointsHere()
{
    return QCoreApplication::translate("TChartExplorer", "No points here.");
}

} // namespace

QString ExploringKeysText()
{
    return QCoreApplication::translate(
        "TChartExplorer",
        "Exploring: arrow keys move, Home and End go to the line's ends, Page Up and Page Down "
        "ten series, P to the highest point. S plays to the line's end, Shift+S to its start, C "
        "across the lines, G the point's growth; F and Shift+F make the sound faster and "
        "slower, R switches its pitch between the chart's scale and its own range. Escape "
        "stops exploring.");
}

TChartExplorer::TChartExplorer(QWidget& Widget, TExplorableChart& Chart)
    : QObject(&Widget), m_widget(Widget), m_chart(Chart), m_player(new TSoundPlayer(this)),
      m_speed(NormalSpeed)
{
    Widget.installEventFilter(this);
}

TChartExplorer::~TChartExplorer() = default;

// Checked against the present snapshot at each call, because the series may have changed since the
// cursor last moved.
std::optional<TCursorPosition> TChartExplorer::Position() const
{
    if (!m_exploring)
        return std::nullopt;
    return ExistingPosition(m_chart.ExploredSnapshot().Series, m_position);
}

double TChartExplorer::SoundSpeed() const
{
    return SoundSpeeds[std::size_t(m_speed)];
}

void TChartExplorer::Start()
{
    const TChartSnapshot Snapshot = m_chart.ExploredSnapshot();
    const std::optional<TCursorPosition> Start = CursorStart(Snapshot.Series);
    // Without points exploring does not begin, so the keys keep their usual meaning.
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
    m_told.reset();
    m_player->Stop();
    QToolTip::hideText();
    m_chart.MarkMoved();
    m_chart.Tell(QCoreApplication::translate("TChartExplorer", "Exploring ended."));
}

void TChartExplorer::GoTo(TCursorPosition At, const QString& Lead)
{
    m_exploring = true;
    m_position = At;
    // Where it landed, told whole: a jump goes anywhere.
    m_told.reset();
    TellPosition(Lead);
}

void TChartExplorer::FrameShown(bool Tell, const QString& Lead)
{
    if (!m_exploring)
        return;
    m_chart.MarkMoved();
    if (Tell)
        TellPosition(Lead, true);
}

bool TChartExplorer::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched != &m_widget)
        return false;
    if (Event->type() == QEvent::KeyPress)
        return KeyPress(static_cast<const QKeyEvent&>(*Event));
    if (Event->type() == QEvent::KeyRelease) {
        m_releasedKey = static_cast<const QKeyEvent&>(*Event).key();
        m_released.start();
    }
    if (Event->type() == QEvent::FocusOut && m_exploring) {
        // The keys went elsewhere: the sound stops with them; the cursor waits for their return.
        m_player->Stop();
        QToolTip::hideText();
    }
    return false;
}

bool TChartExplorer::KeyPress(const QKeyEvent& Event)
{
    // Keys with Ctrl, Alt or the system key belong to the chart's items, the screen reader and
    // the window manager; Shift turns a few keys of exploring round.
    const Qt::KeyboardModifiers Modifiers = Event.modifiers() & ~Qt::KeypadModifier;
    const bool Shift = Modifiers == Qt::ShiftModifier;
    if (Modifiers != Qt::NoModifier && !Shift)
        return false;
    const int Key = Event.key();
    if (!m_exploring) {
        if (Shift || (Key != Qt::Key_Return && Key != Qt::Key_Enter))
            return false;
        Start();
        return true;
    }
    switch (Key) {
    case Qt::Key_S:
        PlayAlong(Shift ? -1 : 1);
        return true;
    case Qt::Key_F:
        ChangeSpeed(Shift ? -1 : 1);
        return true;
    default:
        break;
    }
    if (Shift)
        return false;
    switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        Stop();
        return true;
    case Qt::Key_C:
        PlayAcross();
        return true;
    case Qt::Key_G:
        PlayGrowth();
        return true;
    case Qt::Key_R:
        SwitchPitchScale();
        return true;
    case Qt::Key_H:
        m_chart.Tell(ExploringKeysText());
        return true;
    default:
        break;
    }
    for (const auto& [Pressed, To] : CursorKeys)
        if (Key == Pressed) {
            // A window system that does not mark a held key's repeats sends each as a release
            // and a press at the same moment; no hand lifts and presses a key that fast.
            const bool Unmarked = m_releasedKey == Key && m_released.isValid() &&
                                  m_released.elapsed() < UnmarkedRepeatMs;
            Move(To, Event.isAutoRepeat() || Unmarked);
            return true;
        }
    // Everything else (zooming, the menu, the player's keys) works as when not exploring.
    return false;
}

void TChartExplorer::Move(TCursorMove Move, bool Repeated)
{
    const TChartSnapshot Snapshot = m_chart.ExploredSnapshot();
    const std::optional<TCursorStep> Step = MoveCursor(Snapshot.Series, m_position, Move);
    if (!Step) {
        m_chart.Tell(QCoreApplication::translate("TChartExplorer", "No points to explore."));
        return;
    }
    if (!Repeated)
        m_edgeTold = false;
    if (Step->AtEdge) {
        // Once a press: a key held at the edge would say it many times a second.
        if (std::exchange(m_edgeTold, true))
            return;
        m_position = Step->Position;
        m_chart.Tell(EdgeText(Move));
        Play(SonifyEdge(EdgePan(Move)));
        return;
    }
    m_position = Step->Position;
    TellPosition();
}

void TChartExplorer::TellPosition(const QString& Lead, bool Short)
{
    // Where the cursor stands on the frame shown, which may have fewer points than the one it
    // was put on, or none; m_position stays the point it was put on, for the frames to come.
    const TChartSnapshot Snapshot = m_chart.ExploredSnapshot();
    const std::optional<TCursorPosition> At = ExistingPosition(Snapshot.Series, m_position);
    const bool Same = Short && At && At == m_told;
    const QString Text = !At    ? NoPointsHere()
                         : Same ? CursorValue(Snapshot, *At)
                                : CursorText(Snapshot, *At);
    m_told = At;
    // The point is told first, so that a screen reader hears it however long the drawing
    // takes.
    if (Lead.isEmpty())
        m_chart.Tell(Text);
    else if (!At)
        //: Where a frame is shown without points: "Frame 2. No points here."
        m_chart.Tell(QCoreApplication::translate("TChartExplorer", "%1. %2").arg(Lead, Text));
    else
        //: A frame shown, then the cursor's value: "Frame 10, 4.15".
        m_chart.Tell(QCoreApplication::translate("TChartExplorer", "%1, %2").arg(Lead, Text));
    m_chart.MarkMoved();
    if (At)
        m_chart.ShowPoint(*At);
    const std::optional<QPointF> On = At ? m_chart.PointOnScreen(*At) : std::nullopt;
    if (!On) {
        QToolTip::hideText();
        return;
    }
    const QPoint Point = On->toPoint();
    // The pointer's readout, beside the mark: where the point is, whatever was said.
    QToolTip::showText(m_widget.mapToGlobal(Point), CursorText(Snapshot, *At), &m_widget,
                       QRect(Point, QSize(1, 1)));
}

TToneRange TChartExplorer::Range(const TChartSnapshot& Snapshot,
                                 std::span<const double> Values) const
{
    if (m_pitchScale == TPitchScale::Own)
        return OwnRange(Values);
    // The vertical axis' range: the notes sound where the values are drawn.
    const TAxisSettings& Axis = Snapshot.Settings.LeftAxis;
    if (!Axis.AutoMinimum() && !Axis.AutoMaximum() && Axis.Maximum > Axis.Minimum)
        return {Axis.Minimum, Axis.Maximum};
    const TDataSummary Summary = SummarizeData(Snapshot.Series);
    if (Summary.HasValues && Summary.MaximumY > Summary.MinimumY)
        return {Summary.MinimumY, Summary.MaximumY};
    return {};
}

bool TChartExplorer::MayPlay(const TChartSnapshot& Snapshot, std::optional<TCursorPosition>& At)
{
    if (m_player->Playing()) {
        m_player->Stop();
        return false;
    }
    At = ExistingPosition(Snapshot.Series, m_position);
    if (!At) {
        m_chart.Tell(NoPointsHere());
        return false;
    }
    return true;
}

void TChartExplorer::PlayAlong(int Direction)
{
    const TChartSnapshot Snapshot = m_chart.ExploredSnapshot();
    std::optional<TCursorPosition> At;
    if (!MayPlay(Snapshot, At))
        return;
    const std::span<const double> Line = Snapshot.Series[std::size_t(At->Series)].Values;
    const int Last = int(Line.size()) - 1;
    // From the cursor towards the end it faces; at that end already, the whole line that way.
    int From = At->Point;
    if (From == (Direction > 0 ? Last : 0))
        From = Direction > 0 ? 0 : Last;
    std::vector<double> Values, Pans;
    for (int P = From; P >= 0 && P <= Last; P += Direction) {
        Values.push_back(Line[std::size_t(P)]);
        Pans.push_back(PanAt(std::size_t(P), Line.size()));
    }
    // The pace of the whole line: a part of it takes its share of the time.
    Play(SonifyNotes(Values, Pans, Range(Snapshot, Line), NoteSeconds(Line.size(), SoundSpeed())));
}

void TChartExplorer::PlayAcross()
{
    const TChartSnapshot Snapshot = m_chart.ExploredSnapshot();
    std::optional<TCursorPosition> At;
    if (!MayPlay(Snapshot, At))
        return;
    // The series that reach the cursor's X, front to back, where that X lies between the ears.
    const double Pan = PanAt(std::size_t(At->Point),
                             std::size_t(Snapshot.Series[std::size_t(At->Series)].Count()));
    std::vector<double> Values, Pans;
    for (const TSeriesSnapshot& Series : Snapshot.Series)
        if (At->Point < Series.Count()) {
            Values.push_back(Series.Values[std::size_t(At->Point)]);
            Pans.push_back(Pan);
        }
    Play(SonifyNotes(Values, Pans, Range(Snapshot, Values),
                     NoteSeconds(Values.size(), SoundSpeed())));
}

void TChartExplorer::PlayGrowth()
{
    const TChartSnapshot Snapshot = m_chart.ExploredSnapshot();
    std::optional<TCursorPosition> At;
    if (!MayPlay(Snapshot, At))
        return;
    const std::vector<double> Growth = m_chart.GrowthOf(*At);
    if (Growth.empty()) {
        m_chart.Tell(QCoreApplication::translate("TChartExplorer", "No run to play yet."));
        return;
    }
    const int Points = Snapshot.Series[std::size_t(At->Series)].Count();
    const std::vector<double> Pans(Growth.size(),
                                   PanAt(std::size_t(At->Point), std::size_t(Points)));
    Play(SonifyNotes(Growth, Pans, Range(Snapshot, Growth),
                     NoteSeconds(Growth.size(), SoundSpeed())));
}

void TChartExplorer::ChangeSpeed(int Steps)
{
    m_speed = std::clamp(m_speed + Steps, 0, int(std::size(SoundSpeeds)) - 1);
    const QLocale Locale = m_widget.locale();
    m_chart.Tell(QCoreApplication::translate("TChartExplorer", "Sound speed %1 times.")
                     .arg(Locale.toString(SoundSpeed())));
}

void TChartExplorer::SwitchPitchScale()
{
    m_pitchScale = m_pitchScale == TPitchScale::Chart ? TPitchScale::Own : TPitchScale::Chart;
    m_chart.Tell(
        m_pitchScale == TPitchScale::Own
            ? QCoreApplication::translate("TChartExplorer",
                                          "Pitch over each sound's own lowest to highest value.")
            : QCoreApplication::translate("TChartExplorer", "Pitch on the chart's scale."));
}

void TChartExplorer::Play(std::vector<float> Samples)
{
    m_lastSound = Samples;
    if (m_player->Play(std::move(Samples)) || m_noOutputAnnounced)
        return;
    // This is said once: a user without speakers need not hear it at every key.
    m_noOutputAnnounced = true;
    m_chart.Tell(QCoreApplication::translate("TChartExplorer", "No sound output."));
}
