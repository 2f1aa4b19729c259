// SPDX-License-Identifier: GPL-3.0-or-later
// The real window as the window, soak and memory tests drive it: opening and closing it as
// the program does, the frame state checks (empty text when the state holds, else what is
// wrong), the size control's editing as a user does it, and a recorder of what each paint
// of the chart showed.
#pragma once

#include "bell_animation.h"
#include "sanitizers.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <QStyle>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TChart;
class TForm1;
class TSpinEdit;

// As the program starts: the animation state as at start, and Form1 created by the
// application, shown and active, its runs paced on simulated time. False when the window cannot
// be activated.
[[nodiscard]] bool OpenMainForm();
// As the program ends: Grid released, then the form destroyed.
void CloseMainForm();

// Grid is N x N and holds BellHeight(A, i - m, j - m), m = (N - 1) / 2, each value exact.
[[nodiscard]] std::string GridMismatch(std::int32_t N, std::int32_t A);
// Chart's series list shows Grid and nothing else: series i is row i in red, X = 0 ... N - 1,
// empty labels, and the chart holds no series off the list.
[[nodiscard]] std::string ChartMismatch(const TChart& Chart);

// Click into the field, select all, then type Text (keys the field refuses are refused).
void TypeSize(TSpinEdit& SizeControl, const QString& Text);
// Click into the field, select all, then paste Text from the clipboard with Ctrl+V.
void PasteSize(TSpinEdit& SizeControl, const QString& Text);
void ClickStart(TForm1& Form);

// 1, 2, ..., FrameCount: the frames of a whole run, in order.
[[nodiscard]] std::vector<std::int32_t> FramesOneToThirty();
// Brings the window back to the front as a click on it would; modal boxes leave it inactive
// on the offscreen platform, which has no window manager to hand the activation back.
[[nodiscard]] bool ActivateWindow(TForm1& Form);

// What a run showed: the series on the chart at each frame's paint (index 0 for frame 1, -1
// for a frame never painted), and the frame in whose pending events the action ran (0: none).
struct TRunSeen {
    std::vector<int> SeriesPerFrame;
    std::int32_t ActedIn = 0;
};
// Clicks Start; Action, if any, runs with the pending events of frame ActAt.
[[nodiscard]] TRunSeen RunAnimationOf(TForm1& Form, std::int32_t ActAt = 0,
                                      const std::function<void()>& Action = {});

// Every paint of the chart, as the user saw it, from the recorder's making or its last
// During on; a repaint asked for before then (keys on the focused chart turn its view) is
// done first and not recorded. While During's action runs (a click on Start, say), OnFrame,
// if given, is called once per frame, at the frame's first paint: the frame is complete
// then and the run is handling its pending events. Paints under a modal box (the error box
// after a failed frame) are recorded but are not frames.
class TPaintRecorder final : public QObject {
public:
    struct TPaint {
        std::int32_t Frame; // FrameNumber at the paint
        int Series;         // series on the chart's list
        int Rotation;
        int Elevation;
    };

    explicit TPaintRecorder(TChart& Chart, std::function<void(std::int32_t)> OnFrame = {});
    // Forgets the paints so far, then runs Action.
    void During(const std::function<void()>& Action);

    [[nodiscard]] const std::vector<TPaint>& Paints() const { return m_paints; }
    // The frame of every paint, in order.
    [[nodiscard]] std::vector<std::int32_t> PaintedFrames() const;
    // The series shown at the last paint of Frame, or -1 when the frame was not painted.
    [[nodiscard]] int SeriesShownIn(std::int32_t Frame) const;

    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    // Lets the event loop do what it has pending, then forgets the paints so far.
    void Restart();

    TChart& m_chart;
    std::function<void(std::int32_t)> m_onFrame;
    std::vector<TPaint> m_paints;
    bool m_during = false;
    std::int32_t m_lastFrame = 0;
};
