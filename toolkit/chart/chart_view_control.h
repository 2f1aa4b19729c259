// Lets the user turn and zoom a TChart's 3-D view: a left-button drag turns it (across:
// rotation, up and down: elevation), the wheel zooms, and with the keyboard focus the
// arrow keys turn, plus and minus zoom and Home restores. A double-click restores the
// view the chart had when it was first shown. Only the view settings change.
#pragma once

#include "chart_settings.h"

#include <QObject>
#include <QPoint>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class QWidget;

// The views a user can reach. The scene paints the back wall, the left wall and the
// floor first and puts the axis labels left of and below the front edges, which is right
// only while the eye is in front, right of the left wall and above the floor: rotation
// and elevation at most 360. Much farther round than 300 the box, fitted to the plot,
// turns into a slanted strip: the bell flattens into a band and its labels crowd.
struct TViewLimits {
    static constexpr int MinRotation = 300;
    static constexpr int MaxRotation = 360;
    static constexpr int MinElevation = 300;
    static constexpr int MaxElevation = 360;
    static constexpr int MinZoom = 50;
    static constexpr int MaxZoom = TView3DSettings::MaxZoom;
    static constexpr int ZoomStep = 10; // percent per wheel notch or key press
    static constexpr int KeyStep = 5;   // degrees per arrow key press
    static constexpr int PixelsPerDegree = 2;
};

// The view a TChartViewControl turns and zooms: TChart's 3-D view settings.
class TTurnableView {
public:
    [[nodiscard]] virtual const TView3DSettings& View() const = 0;
    // Takes View over, each value clamped as its own setter does; a view that changes
    // nothing does nothing.
    virtual void SetView(const TView3DSettings& View) = 0;

protected:
    ~TTurnableView() = default;
};

class TChartViewControl final : public QObject {
public:
    // Filters Widget's input and turns View; a child of Widget, so it goes with it.
    TChartViewControl(QWidget& Widget, TTurnableView& View);

    // Back to the view the chart had when it was first shown (or now, if never shown).
    void RestoreStoredView();

    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void TakeStoredView();
    void Turn(int Rotation, int Elevation);
    void ZoomBy(int Steps);
    bool MousePress(const QMouseEvent& Event);
    bool MouseMove(const QMouseEvent& Event);
    bool MouseRelease(const QMouseEvent& Event);
    bool Wheel(const QWheelEvent& Event);
    bool KeyPress(const QKeyEvent& Event);

    QWidget& m_widget;
    TTurnableView& m_view;
    TView3DSettings m_stored;
    bool m_storedTaken = false;
    bool m_dragging = false;
    QPoint m_last;       // where the drag was at the last move
    QPoint m_rest;       // pixels not yet turned into whole degrees
    int m_wheelRest = 0; // wheel eighths of a degree not yet a whole notch
};
