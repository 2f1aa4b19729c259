// SPDX-License-Identifier: GPL-3.0-or-later
// The data cursor: the chart's values explored point by point by keys and by ear. With the
// chart focused, Return starts exploring, on the highest point of the frame shown; Escape or
// Return again stops, and the keys go back to turning the view. While exploring, Left and Right
// move along the series, Up and Down to the neighbouring series, Home and End to the series'
// first and last point, Page Up and Page Down ten series, P to the highest point. Each move is
// told at once, short and in the chart's own terms ("Series 31, X 0: 11.97, highest"), for the
// window's notice and screen readers, and shown: a mark on the point and the pointer's readout
// beside it. S plays the series under the cursor as notes, G the cursor's point through the
// run's frames; S or G again, or Escape, stops the sound, which never holds the window.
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
    // A new frame is shown: the cursor keeps its point, and Tell says its new value (a frame
    // stepped to by hand), or not (a frame of a run, which goes by too fast to hear). Lead, if
    // any, is said first, in the same words: which frame it is, say.
    void FrameShown(bool Tell, const QString& Lead = {});

    // The sound's player, which tests ask whether it plays.
    [[nodiscard]] TSoundPlayer& Player() { return *m_player; }

    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    bool KeyPress(const QKeyEvent& Event);
    void Move(TCursorMove Move);
    // Tells where the cursor is, after Lead if any, and shows it.
    void TellPosition(const QString& Lead = {});
    void PlaySeries();
    void PlayGrowth();
    void Play(std::vector<float> Samples);
    [[nodiscard]] TToneRange Range(const TChartSnapshot& Snapshot) const;

    QWidget& m_widget;
    TExplorableChart& m_chart;
    TSoundPlayer* m_player; // a child of this
    bool m_exploring = false;
    // The point the cursor was put on (by Start or a move), which the frame shown may not have.
    TCursorPosition m_position;
    bool m_noOutputAnnounced = false;
};
