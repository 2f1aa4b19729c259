// SPDX-License-Identifier: GPL-3.0-or-later
// The main window.
//
// TForm1 is built from its stored description, tform1.ui: Chart1 (the 3-D chart, toolkit's
// TChart), SpinEdit1 (the grid size, toolkit's TSpinEdit) and Button2 ("Start"). A click on
// Start calls Button2Click, which performs the bell animation (core/bell_animation.h) through
// TWindowBinding: each frame reads the size from SpinEdit1, refills Chart1's series list with
// one red line series per grid row, and lets the application handle pending events, where the
// chart repaints and the user's actions take effect. The animation state (GridSize,
// FrameNumber, Grid) and the form variable Form1 live in unit1, not in the form. Errors end
// the handler and go to the application's error box (toolkit's TApplication). The frames are
// paced so that each reaches the display on a refresh of its own (frame_pacer.h). Chart1's
// context menu also offers "Save animation…" (Ctrl+Shift+S): the thirty frames of a run drawn
// as Chart1 looks, written to an animated GIF, WebP or a video (exports/animation_export.h);
// and "Save tactile picture…": the frame shown as a page made for touch, with braille labels
// (exports/tactile_export.h).
// The run can be studied at one's own pace (run_player.h): slower, paused, stepped through
// frame by frame and replayed, by keys on the chart and by items of its menu. The whole form can
// be drawn larger, and the chart shown alone on the whole screen (form_zoom.h); Ctrl+R on the
// chart, or Start in its menu, starts a run there too. The menu ends with About gaussbell…
// (about_box.h). The keys of the chart's jobs that need no place on the chart (Ctrl+S,
// Ctrl+Shift+S, Ctrl+T) work wherever the focus is in the window, and Ctrl+Q closes it as its
// close button does; Ctrl+C stays the chart's, as the size field copies its text with it.
//
// Files of this folder:
//   main                   the program: the command line, then the window or a saved file.
//   window_module          the window in a module of its own (gaussbell-window), which main
//                          loads (window_loader) only to show it: a saved file needs no Qt
//                          Widgets.
//   commandline/           the command line read before any display (program_options), the
//                          lines it prints (command_output) and the application object made
//                          as a command-line tool (application_start).
//   tform1                 the form (this header), built from tform1.ui.
//   about_box              About gaussbell: the version, the licence, the libraries.
//   start_trace            the first paint's time and libraries, for measuring the start.
//   unit1                  the form variable and the run's state between frames and runs.
//   model_binding          what every binding of the run does alike: the run's operations on
//                          a chart's model, and the memory check's questions.
//   window_binding         the binding of Start's run: Chart1, SpinEdit1 and the event loop.
//   frame_pacer            each frame of a run on a display refresh of its own.
//   run_player             the run's speed, pause, steps and replay on Chart1.
//   run_menu               the run player's items in the chart's menu, and what it says.
//   run_description        what the notice and screen readers are told when a run ends, and
//                          the chart's account of what it draws and how the peak grew.
//   keys_window            the list of keys, F1 anywhere in the window.
//   jump_dialog            Go to…: a frame and a point to go to, exploring.
//   window_placement       where the window opens on a screen too small for its stored place.
//   form_zoom              the window's zoom, and the chart alone on the whole screen.
//   session_settings       Qt's user settings pointed where no file can be made.
//   stored_form            the chart as the stored description gives it, for what is made
//                          without the window: uic's code run on stand-ins for the widgets.
//   exports/               what is written without the window: the animation, drawn on a model
//                          of its own (animation_export) through the run's operations
//                          (frame_capture_binding), a still (still_export), and the tactile
//                          picture (tactile_export).
//   available_memory       how much memory the process can still get, per system; no Qt.
// Beside them: mainicon.py draws mainicon.png and icons/, the menu entry is
// org.gaussbell.gaussbell.desktop.
#pragma once

#include "animation_export.h"
#include "form_zoom.h"
#include "frame_pacer.h"
#include "jump_dialog.h"
#include "keys_window.h"
#include "run_player.h"
#include "save_file_dialog.h"
#include "ui_tform1.h"

#include <QWidget>

#include <memory>

class QAction;
class QCloseEvent;
class QResizeEvent;
class TNotice;
class TStatusLine;

class TForm1 : public QWidget, private Ui::TForm1 {
    Q_OBJECT

public:
    using Ui::TForm1::Button2;
    using Ui::TForm1::Chart1;
    using Ui::TForm1::SpinEdit1;

    explicit TForm1(QWidget* Parent = nullptr);

    // Start: draws the thirty frames of the animation on Chart1. Called again during the
    // run (from its pending events, paused or not), it does nothing; during a replay it ends
    // the replay and then runs. An error ends the run and is reported in the application's
    // error box.
    void Button2Click();

    // Space on the chart: pauses or resumes the run or replay, or after a run replays it.
    void PlayPause();
    // The run player: the speed, pause, steps and replay.
    [[nodiscard]] TRunPlayer& Player() const { return *m_player; }

    // The line right of Start that tells, and screen readers speak, how a run went and what
    // the chart's keys did.
    [[nodiscard]] TNotice* Notice() const { return m_notice; }

    // Paced (the default), each frame has a display refresh of its own; unpaced, the frames
    // follow one another as fast as they are computed and painted.
    void SetPaced(bool Paced) { m_paced = Paced; }
    // Where pacing takes its clock and the display's frame signal from; by default this
    // window's own.
    void SetFrameSource(std::unique_ptr<TFrameSource> Source);

    // Save animation…: asks for a file, then writes the run's frames at the size SpinEdit1
    // reads now, as Chart1 shows them now, at the speed chosen, with a progress dialog when it
    // takes a while. A failure is told in a warning box; Cancel leaves nothing.
    void SaveAnimation();
    // The same without questions; cancelled at once while a run or another export is in
    // progress. Meanwhile the run's keys and items do nothing (TRunPlayer::SetHeld).
    [[nodiscard]] TError SaveAnimationTo(const QString& FileName, std::int32_t Size,
                                         const TAnimationExport::TProgress& Progress);
    [[nodiscard]] QAction* SaveAnimationAction() const { return m_saveAnimation; }

    // Keys… (F1 anywhere in the window): the list of keys, in a window of its own.
    void ShowKeys();
    [[nodiscard]] QAction* ShowKeysAction() const { return m_showKeys; }
    [[nodiscard]] TKeysWindow* KeysWindow() const { return m_keys; }
    // Go to… (Ctrl+G on the chart): asks for a frame and a point, then goes there, exploring,
    // and tells where it landed.
    void GoTo();
    [[nodiscard]] QAction* GoToAction() const { return m_goTo; }
    [[nodiscard]] TJumpDialog* JumpDialog() const { return m_jump; }

    // Start in the chart's menu (Ctrl+R on the chart): Start's click, where Start is not at hand.
    [[nodiscard]] QAction* StartAction() const { return m_start; }
    // The window's zoom and the chart alone on the screen.
    [[nodiscard]] TFormZoom& Zoom() const { return *m_zoom; }
    // About gaussbell…, the last item of Chart1's menu (about_box.h).
    [[nodiscard]] QAction* AboutAction() const { return m_about; }
    // Ctrl+Q: closes the window as its close button does.
    [[nodiscard]] QAction* QuitAction() const { return m_quit; }

    // Save tactile picture…: asks for a file, then writes the frame the chart shows (before any
    // run, the last frame at the size field's size) as a page made for
    // touch, on the locale's paper, labelled in the braille of the program's language
    // (exports/tactile_export.h). A failure is told in a warning box; Cancel leaves nothing.
    void SaveTactilePicture();
    // The same without the question.
    [[nodiscard]] TError SaveTactilePictureTo(const QString& FileName) const;
    [[nodiscard]] QAction* SaveTactileAction() const { return m_saveTactile; }
    void SetTactileFileAsker(TSaveFileDialog::TAsker Asker);
    // Tests answer the file dialog themselves, and may have the progress dialog show at once.
    void SetAnimationFileAsker(TSaveFileDialog::TAsker Asker);
    void SetProgressDelay(int Milliseconds) { m_progressDelayMs = Milliseconds; }

protected:
    // A close requested during a run waits until the run has drawn its last frame (a paused
    // run resumes); one during a replay ends the replay; one during an export waits until
    // the export has ended.
    void closeEvent(QCloseEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    // Draws the run itself; an error ends it and goes on to the caller.
    void Animate();
    void PlaceNotice();
    // The chart's account after its summary: State (a run's), its title in words, what it
    // draws, how the peak grew, and "F1 for keys.".
    void DescribeChart(const QString& State);
    // Goes to Place, as Go to… asked.
    void Jump(TJumpPlace Place);

    std::unique_ptr<TFrameSource> m_frameSource;
    TStatusLine* m_statusLine; // holds the notice
    TNotice* m_notice;
    bool m_paced = true;
    // Start clicked inside a run's pending events is ignored: a second run would interleave
    // with the first. A close requested during a run is remembered and carried out afterwards.
    // An export counts as a run here: the two never overlap.
    bool m_runInProgress = false;
    bool m_closeRequested = false;
    bool m_startRequested = false; // during a replay: the run follows it
    TRunPlayer* m_player;          // a child of Chart1
    QAction* m_saveAnimation;
    QAction* m_goTo;
    QAction* m_showKeys;
    TKeysWindow* m_keys = nullptr; // made when first opened
    TJumpDialog* m_jump = nullptr;
    QString m_growth; // how the peak grew over the last run's frames, for the chart's account
    QAction* m_start = nullptr;
    TFormZoom* m_zoom = nullptr; // a child of the form
    QAction* m_about;
    QAction* m_quit;
    TSaveFileDialog m_animationDialog;
    QAction* m_saveTactile;
    TSaveFileDialog m_tactileDialog;
    int m_progressDelayMs = 500;
};
