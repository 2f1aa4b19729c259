// The main window.
//
// TForm1 is built from its stored description, tform1.ui: Chart1 (the 3-D chart, toolkit's
// TChart), SpinEdit1 (the grid size, toolkit's TSpinEdit) and Button2 ("Start"). A click on
// Start calls Button2Click, which performs the bell animation (core/bell_animation.h) through
// TChartBinding: each frame reads the size from SpinEdit1, refills Chart1's series list with
// one red line series per grid row, and lets the application handle pending events, where the
// chart repaints and the user's actions take effect. The animation state (GridSize,
// FrameNumber, Grid) and the form variable Form1 live in unit1, not in the form. Errors end
// the handler and go to the application's error box (toolkit's TApplication).
#pragma once

#include "ui_tform1.h"

#include <QWidget>

class QCloseEvent;

class TForm1 : public QWidget, private Ui::TForm1 {
    Q_OBJECT

public:
    using Ui::TForm1::Button2;
    using Ui::TForm1::Chart1;
    using Ui::TForm1::SpinEdit1;

    explicit TForm1(QWidget* Parent = nullptr);

    // Start: draws the thirty frames of the animation on Chart1.
    void Button2Click();

protected:
    // A close requested during a run waits until the run has drawn its last frame.
    void closeEvent(QCloseEvent* Event) override;
};
