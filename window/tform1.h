// The main window.
//
// TForm1 is built from its stored description, tform1.ui: Chart1 (the 3-D chart, toolkit's
// TChart), SpinEdit1 (the grid size, toolkit's TSpinEdit) and Button2 ("Start"). A click on
// Start calls Button2Click, which performs the bell animation (core/bell_animation.h) through
// TChartBinding: each frame reads the size from SpinEdit1, refills Chart1's series list with
// one red line series per grid row, and lets the application handle pending events, where the
// chart repaints and the user's actions take effect. The animation state (GridSize,
// FrameNumber, Grid) and the form variable Form1 live in unit1, not in the form. Errors end
// the handler and go to the application's error box (toolkit's TApplication). The frames are
// paced so that each reaches the display on a refresh of its own (frame_pacer.h).
#pragma once

#include "frame_pacer.h"
#include "ui_tform1.h"

#include <QWidget>

#include <memory>

class QCloseEvent;
class TNotice;

class TForm1 : public QWidget, private Ui::TForm1 {
    Q_OBJECT

public:
    using Ui::TForm1::Button2;
    using Ui::TForm1::Chart1;
    using Ui::TForm1::SpinEdit1;

    explicit TForm1(QWidget* Parent = nullptr);

    // Start: draws the thirty frames of the animation on Chart1.
    void Button2Click();

    // The line right of Start that tells, and screen readers speak, how a run went and what
    // the chart's keys did.
    [[nodiscard]] TNotice* Notice() const { return m_notice; }

    // Paced (the default), each frame has a display refresh of its own; unpaced, the frames
    // follow one another as fast as they are computed and painted.
    void SetPaced(bool Paced) { m_paced = Paced; }
    // Where pacing takes its clock and the display's frame signal from; by default this
    // window's own.
    void SetFrameSource(std::unique_ptr<TFrameSource> Source);

protected:
    // A close requested during a run waits until the run has drawn its last frame.
    void closeEvent(QCloseEvent* Event) override;

private:
    std::unique_ptr<TFrameSource> m_frameSource;
    TNotice* m_notice;
    bool m_paced = true;
    // Start clicked inside a run's pending events is ignored: a second run would interleave
    // with the first. A close requested during a run is remembered and carried out afterwards.
    bool m_runInProgress = false;
    bool m_closeRequested = false;
};
