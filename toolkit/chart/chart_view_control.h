// SPDX-License-Identifier: GPL-3.0-or-later
// Lets the user turn, zoom and pan a TChart's 3-D view: a left-button drag turns it
// (across: rotation, up and down: elevation), the wheel zooms, and zoomed in, a drag
// with Shift or the middle button pans. With the keyboard focus the arrow keys turn,
// plus and minus zoom, Home restores, and zoomed in, Shift with an arrow key pans; once the
// keys or the wheel rest, the view is told, once for the whole gesture. The box's depth steps
// through DepthStops (the menu's Deeper and Shallower, D and Shift+D), told the same way. Keys
// with Alt, Ctrl or the system key are left to others (the screen reader, the window manager,
// shortcuts). A double-click restores the view the chart had when it was first shown. Only the
// view settings change.
#pragma once

#include "chart_settings.h"

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QTimer>

#include <array>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class QWidget;

// The views a user can reach. The rotation goes all the way round (kept in 0 ... 359).
// The elevation runs from level with the floor (360) to straight down (270): the scene
// puts the walls on the far sides and the labels on the outline's edges for every angle,
// and as the vertical axis shortens towards straight down its labels thin out instead of
// crowding. Beyond straight down the picture would stand on its head; below the floor,
// the data would hide behind it.
struct TViewLimits {
    static constexpr int FullTurn = 360;
    static constexpr int MinElevation = 270;
    static constexpr int MaxElevation = 360;
    // The user zooms out to half the fitted size at most, where the chart would still
    // draw smaller (TView3DSettings::MinZoom); in, as far as the chart draws.
    static constexpr int MinUserZoom = 50;
    static constexpr int ZoomStep = 10;   // percent per wheel notch or key press, out
    static constexpr int ZoomStepIn = 25; // the same from 100 up: 400 in twelve steps
    static constexpr int KeyStep = 5;     // degrees per arrow key press
    // Shift with an arrow key moves a zoomed-in view by this share of the plot area.
    static constexpr double PanKeyShare = 0.1;
    // The depths the steps go through, percent: the stored strip, then deeper boxes up to a
    // square floor (TView3DSettings::FlatDepth to MaxDepth).
    static constexpr std::array<int, 5> DepthStops = {15, 25, 50, 75, 100};
    static constexpr int PixelsPerDegree = 2;
    // How long the keys rest before the view is told: longer than a key's auto-repeat gap
    // and a quick tapper's pause, short enough to follow the gesture at once.
    static constexpr int SettleMs = 400;
};

// The view a TChartViewControl turns and zooms: TChart's 3-D view settings.
class TTurnableView {
public:
    [[nodiscard]] virtual const TView3DSettings& View() const = 0;
    // Takes View over, each value clamped as its own setter does; a view that changes
    // nothing does nothing.
    virtual void SetView(const TView3DSettings& View) = 0;
    // Where the box is drawn at Zoom 100 for the widget's size, font and data, in the chart's
    // own pixels: a pan is held where the zoomed box still covers it.
    [[nodiscard]] virtual QRectF PlotArea() const = 0;
    // The widget's pixels for each of the chart's (TChart::Scale): a drag moves the view by
    // its length over this, so that the box follows the pointer.
    [[nodiscard]] virtual double DrawingScale() const = 0;
    // The keys that turned or zoomed the view have rested: the view is worth telling.
    virtual void ViewSettled() = 0;

protected:
    ~TTurnableView() = default;
};

class TChartViewControl final : public QObject {
public:
    // Filters Widget's input and turns View; a child of Widget, so it goes with it.
    TChartViewControl(QWidget& Widget, TTurnableView& View);

    // Back to the view the chart had when it was first shown (or now, if never shown), its
    // depth too.
    void RestoreStoredView();
    // Moves the zoomed box by Pixels of the chart's own, held where its extent still covers
    // the plot area.
    void PanBy(const QPoint& Pixels);
    // The depth Steps stops deeper (negative: shallower), within the stops, told once the
    // steps rest, as the keys' turns are.
    void StepDepth(int Steps);
    // The depth Percent (one of DepthStops, say).
    void SetDepth(int Percent);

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
    // Shift with an arrow key, zoomed in: moves the view a step; false for another key.
    bool PanKey(int Key);
    bool KeyRelease(const QKeyEvent& Event);

    QWidget& m_widget;
    TTurnableView& m_view;
    TView3DSettings m_stored;
    bool m_storedTaken = false;
    bool m_dragging = false;
    bool m_panning = false; // the drag moves the view instead of turning it
    Qt::MouseButton m_dragButton = Qt::NoButton;
    QPoint m_last;              // where the drag was at the last move
    QPoint m_rest;              // pixels not yet turned into whole degrees
    QPointF m_panRest;          // the chart's pixels of a drag not yet moved by, under a pixel
    int m_wheelRest = 0;        // wheel eighths of a degree not yet a whole notch
    bool m_turnedByKey = false; // a key turned or zoomed the view and has not been let go
    QTimer m_settle;            // runs from a turning key's release until the keys have rested
};
