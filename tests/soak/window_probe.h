// What the soak, memory and failure tests read off the real window and do to it: the frame
// state checks (empty text when the state holds, else what is wrong), the size control's
// editing as a user does it, and a hook that sees each frame of a run as it is painted.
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

// Calls OnFrame(FrameNumber) once per frame, at the frame's first paint, while During runs:
// the frame is complete then and the run is handling its pending events. Paints under a
// modal box (the error box after a failed frame) are not frames.
class TFrameHook final : public QObject {
public:
    TFrameHook(TChart& Chart, std::function<void(std::int32_t)> OnFrame);
    void During(const std::function<void()>& Action);
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TChart& m_chart;
    std::function<void(std::int32_t)> m_onFrame;
    bool m_active = false;
    std::int32_t m_lastFrame = 0;
};
