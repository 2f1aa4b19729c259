// SPDX-License-Identifier: GPL-3.0-or-later
// The data cursor: the chart's values explored point by point by keys and by ear. With the
// chart focused, Return starts exploring, on the highest point of the frame shown; Escape or
// Return again stops, and the keys go back to turning the view. While exploring, Left and Right
// move along the series, Up and Down to the neighbouring series, Home and End to the series'
// first and last point, Page Up and Page Down ten series, P to the highest point. Each move is
// told at once, short, in the chart's own terms and the value first ("11.97, highest, Series
// 31, X 0"), so that a screen reader cut off by the next key has already said the number, for
// the window's notice and screen readers, and shown: a mark on the point and the pointer's
// readout beside it. A move with nowhere to go says where the cursor stands ("End of line.")
// and plays a short low sound, once a press: a key held there stays silent.
//
// By ear: S plays the series from the cursor to its end, Shift+S from the cursor to its start
// (the whole series when the cursor is at that end), C across the series at the cursor's X, G
// the cursor's point through the run's frames; the same key again, or Escape, stops the sound,
// which never holds the window. F and Shift+F make the sound faster and slower (half to twice
// the usual pace), R switches the pitch between the chart's scale and each sound's own range.
// H says the exploring keys.
//
// Zoomed in, the view follows the cursor: a point out of sight is brought into it.
//
// The frame shown may change under the cursor (a step, a replay, a run whose size changed):
// the cursor keeps the point it was put on and stands on the nearest point the frame has, or,
// on a frame without a point, says there is none and goes on working; on a later frame that has
// the point it stands on it again.
#pragma once

#include "chart_cursor.h"
#include "chart_snapshot.h"
#include "sonification.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

class QKeyEvent;
class QWidget;
class TSoundPlayer;

// What the explorer takes from the chart it explores.
class TExplorableChart {
public:
    // What the chart shows now.
    [[nodiscard]] virtual TChartSnapshot ExploredSnapshot() const = 0;
    // Where the point At is drawn now, in the widget; none where it is not drawn.
    [[nodiscard]] virtual std::optional<QPointF> PointOnScreen(TCursorPosition At) const = 0;
    // Zoomed in, moves the view so that the point At is in sight, as far as the view can go.
    virtual void ShowPoint(TCursorPosition At) = 0;
    // Tells the user Text where the focus cannot: the notice and screen readers.
    virtual void Tell(const QString& Text) = 0;
    // The mark moved: the chart is to be painted again.
    virtual void MarkMoved() = 0;
    // The value of the point At in each frame of the last run, first to last; empty before
    // any run (the chart's owner knows the run; the chart only the frame shown).
    [[nodiscard]] virtual std::vector<double> GrowthOf(TCursorPosition At) const = 0;

protected:
    ~TExplorableChart() = default;
};

// How the values' pitches are spread: over the chart's vertical scale (a value sounds where
// it is drawn, the same in every sound), or over each sound's own lowest to highest value.
enum class TPitchScale { Chart, Own };

class TChartExplorer final : public QObject {
public:
    // Filters Widget's keys; a child of Widget, so it goes with it.
    TChartExplorer(QWidget& Widget, TExplorableChart& Chart);
    ~TChartExplorer() override;

    [[nodiscard]] bool Exploring() const { return m_exploring; }
    // The point the cursor is on while exploring, brought to one that exists now; none while
    // the frame shown has no point.
    [[nodiscard]] std::optional<TCursorPosition> Position() const;

    void Start();
    void Stop();
    // Puts the cursor on At, exploring from then on, and tells where it landed after Lead, if
    // any ("Frame 10, 4.15, Series 10, X 5"); a point the frame does not have is brought to the
    // nearest one it has.
    void GoTo(TCursorPosition At, const QString& Lead = {});
    // A new frame is shown: the cursor keeps its point, and Tell says its new value (a frame
    // stepped to by hand), or not (a frame of a run, which goes by too fast to hear). Lead, if
    // any, is said first, then the value: "Frame 10, 4.15"; where the cursor stands elsewhere
    // than when last told (the frame is smaller), where it stands too.
    void FrameShown(bool Tell, const QString& Lead = {});

    // The sound's pace, MinSoundSpeed to MaxSoundSpeed, and how its pitches are spread.
    [[nodiscard]] double SoundSpeed() const;
    [[nodiscard]] TPitchScale PitchScale() const { return m_pitchScale; }

    // The sound's player, which tests ask whether it plays.
    [[nodiscard]] TSoundPlayer& Player() { return *m_player; }
    // What Samples the last sound asked for (played or not, for want of an output): the
    // sounds as tests hear them.
    [[nodiscard]] const std::vector<float>& LastSound() const { return m_lastSound; }

    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    bool KeyPress(const QKeyEvent& Event);
    void Move(TCursorMove Move, bool Repeated);
    // Tells where the cursor is, after Lead if any, and shows it. Short says only the value
    // after Lead when the cursor stands where it was last told.
    void TellPosition(const QString& Lead = {}, bool Short = false);
    // The series from the cursor on, towards its end (Direction +1) or its start (-1).
    void PlayAlong(int Direction);
    void PlayAcross();
    void PlayGrowth();
    void ChangeSpeed(int Steps);
    void SwitchPitchScale();
    // Whether a key that plays may play: false when it stopped the sound that played instead,
    // or when there is no point to play from (told).
    [[nodiscard]] bool MayPlay(const TChartSnapshot& Snapshot, std::optional<TCursorPosition>& At);
    void Play(std::vector<float> Samples);
    // The pitches' range for a sound of Values: the chart's scale or their own.
    [[nodiscard]] TToneRange Range(const TChartSnapshot& Snapshot,
                                   std::span<const double> Values) const;

    QWidget& m_widget;
    TExplorableChart& m_chart;
    TSoundPlayer* m_player; // a child of this
    bool m_exploring = false;
    // The point the cursor was put on (by Start or a move), which the frame shown may not have.
    TCursorPosition m_position;
    // Where the cursor stood when it was last told, on the frame shown then.
    std::optional<TCursorPosition> m_told;
    // A key held at an edge has told it once.
    bool m_edgeTold = false;
    // The key released last, and since when: a press right after is that key held.
    int m_releasedKey = 0;
    QElapsedTimer m_released;
    int m_speed; // an index into the speeds
    TPitchScale m_pitchScale = TPitchScale::Chart;
    bool m_noOutputAnnounced = false;
    std::vector<float> m_lastSound;
};

// What H says while exploring: the exploring keys, in one short paragraph.
[[nodiscard]] QString ExploringKeysText();
