// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_view_control.h"

#include "chart_keys.h"
#include "chart_layout.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// One notch of an ordinary wheel, in eighths of a degree.
constexpr int WheelNotch = 120;

// Whole degrees in Pixels, leaving the remainder in Pixels so slow drags still turn.
int TakeDegrees(int& Pixels)
{
    const int Degrees = Pixels / TViewLimits::PixelsPerDegree;
    Pixels -= Degrees * TViewLimits::PixelsPerDegree;
    return Degrees;
}

// An angle in 0 ... 359.
int Wrapped(int Degrees)
{
    return (Degrees % TViewLimits::FullTurn + TViewLimits::FullTurn) % TViewLimits::FullTurn;
}

// Zoom Steps notches from Zoom (negative: out), within the limits.
int SteppedZoom(int Zoom, int Steps)
{
    // Finer steps out than in: out shrinks the box towards half, in magnifies it fourfold.
    for (; Steps > 0 && Zoom < TView3DSettings::MaxZoom; --Steps)
        Zoom += Zoom >= 100 ? TViewLimits::ZoomStepIn : TViewLimits::ZoomStep;
    for (; Steps < 0 && Zoom > TViewLimits::MinUserZoom; ++Steps)
        Zoom -= Zoom > 100 ? TViewLimits::ZoomStepIn : TViewLimits::ZoomStep;
    return std::clamp(Zoom, TViewLimits::MinUserZoom, TView3DSettings::MaxZoom);
}

} // namespace

TChartViewControl::TChartViewControl(QWidget& Widget, TTurnableView& View)
    : QObject(&Widget), m_widget(Widget), m_view(View)
{
    Widget.installEventFilter(this);
    Widget.setToolTip(ChartKeysTip());
    m_settle.setSingleShot(true);
    m_settle.setInterval(TViewLimits::SettleMs);
    connect(&m_settle, &QTimer::timeout, this, [this] { m_view.ViewSettled(); });
}

void TChartViewControl::RestoreStoredView()
{
    TakeStoredView();
    TView3DSettings View = m_view.View();
    View.Rotation = m_stored.Rotation;
    View.Elevation = m_stored.Elevation;
    View.Zoom = m_stored.Zoom;
    View.HorizOffset = m_stored.HorizOffset;
    View.VertOffset = m_stored.VertOffset;
    View.Chart3DPercent = m_stored.Chart3DPercent;
    m_view.SetView(View);
}

void TChartViewControl::StepDepth(int Steps)
{
    TakeStoredView();
    const auto& Stops = TViewLimits::DepthStops;
    int Depth = m_view.View().Chart3DPercent;
    // From a depth between stops (as --depth may give), the first step goes to the next one.
    for (; Steps > 0; --Steps) {
        const auto Next = std::upper_bound(Stops.begin(), Stops.end(), Depth);
        Depth = Next != Stops.end() ? *Next : Depth;
    }
    for (; Steps < 0; ++Steps) {
        const auto Next = std::lower_bound(Stops.begin(), Stops.end(), Depth);
        Depth = Next != Stops.begin() ? *std::prev(Next) : Depth;
    }
    SetDepth(Depth);
    // Held or pressed again, the steps go on, and are told once they rest, also at a limit.
    m_settle.start();
}

void TChartViewControl::SetDepth(int Percent)
{
    TakeStoredView();
    TView3DSettings View = m_view.View();
    View.Chart3DPercent = Percent;
    m_view.SetView(View);
}

bool TChartViewControl::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched != &m_widget)
        return false;
    switch (Event->type()) {
    case QEvent::Show:
        // The form has set the stored view by now: the first showing keeps it.
        TakeStoredView();
        return false;
    case QEvent::MouseButtonPress:
        return MousePress(static_cast<const QMouseEvent&>(*Event));
    case QEvent::MouseMove:
        return MouseMove(static_cast<const QMouseEvent&>(*Event));
    case QEvent::MouseButtonRelease:
        return MouseRelease(static_cast<const QMouseEvent&>(*Event));
    case QEvent::MouseButtonDblClick:
        if (static_cast<const QMouseEvent&>(*Event).button() != Qt::LeftButton)
            return false;
        RestoreStoredView();
        return true;
    case QEvent::Wheel:
        return Wheel(static_cast<const QWheelEvent&>(*Event));
    case QEvent::KeyPress:
        return KeyPress(static_cast<const QKeyEvent&>(*Event));
    case QEvent::KeyRelease:
        return KeyRelease(static_cast<const QKeyEvent&>(*Event));
    default:
        return false;
    }
}

void TChartViewControl::TakeStoredView()
{
    if (m_storedTaken)
        return;
    m_stored = m_view.View();
    m_storedTaken = true;
}

void TChartViewControl::Turn(int Rotation, int Elevation)
{
    TakeStoredView();
    TView3DSettings View = m_view.View();
    if (Rotation != 0)
        View.Rotation = Wrapped(View.Rotation + Rotation);
    View.Elevation = std::clamp(View.Elevation + Elevation, TViewLimits::MinElevation,
                                TViewLimits::MaxElevation);
    m_view.SetView(View);
}

void TChartViewControl::ZoomBy(int Steps)
{
    TakeStoredView();
    TView3DSettings View = m_view.View();
    const int Zoom = SteppedZoom(View.Zoom, Steps);
    if (Zoom == View.Zoom)
        return;
    View.Zoom = Zoom;
    m_view.SetView(View);
    if (View.HorizOffset != 0 || View.VertOffset != 0)
        PanBy({}); // zoomed out, the pan may reach less far
}

void TChartViewControl::PanBy(const QPoint& Pixels)
{
    TakeStoredView();
    TView3DSettings View = m_view.View();
    View.HorizOffset += Pixels.x();
    View.VertOffset += Pixels.y();
    const QPointF Pan = EffectivePan(m_view.PlotArea(), View);
    View.HorizOffset = int(std::lround(Pan.x()));
    View.VertOffset = int(std::lround(Pan.y()));
    m_view.SetView(View);
}

bool TChartViewControl::MousePress(const QMouseEvent& Event)
{
    const bool Left = Event.button() == Qt::LeftButton;
    if ((!Left && Event.button() != Qt::MiddleButton) || m_dragging)
        return false;
    // Panning only shows more of a box bigger than the plot area.
    m_panning =
        (!Left || Event.modifiers().testFlag(Qt::ShiftModifier)) && m_view.View().Zoom > 100;
    if (!Left && !m_panning)
        return false;
    m_dragging = true;
    m_dragButton = Event.button();
    m_last = Event.position().toPoint();
    m_rest = {};
    m_panRest = {};
    m_widget.setCursor(m_panning ? Qt::SizeAllCursor : Qt::ClosedHandCursor);
    return false; // the widget still takes the focus on a click
}

bool TChartViewControl::MouseMove(const QMouseEvent& Event)
{
    if (!m_dragging)
        return false;
    const QPoint At = Event.position().toPoint();
    if (m_panning) {
        // The pan is in the chart's pixels: drawn larger, the pointer travels more of the
        // widget's for each, and the parts under one are kept for the next move.
        m_panRest += QPointF(At - m_last) / m_view.DrawingScale();
        const QPoint Whole(int(m_panRest.x()), int(m_panRest.y()));
        m_panRest -= Whole;
        PanBy(Whole);
        m_last = At;
        return true;
    }
    m_rest += At - m_last;
    m_last = At;
    // Dragging right turns the front to the right; dragging down shows more of the top.
    const int Across = TakeDegrees(m_rest.rx());
    const int Down = TakeDegrees(m_rest.ry());
    Turn(Across, -Down);
    return true;
}

bool TChartViewControl::MouseRelease(const QMouseEvent& Event)
{
    if (Event.button() != m_dragButton || !m_dragging)
        return false;
    m_dragging = false;
    m_panning = false;
    m_widget.unsetCursor();
    return true;
}

bool TChartViewControl::Wheel(const QWheelEvent& Event)
{
    // Fine-grained wheels send parts of a notch: zoom once a whole one has come.
    m_wheelRest += Event.angleDelta().y();
    const int Notches = m_wheelRest / WheelNotch;
    m_wheelRest -= Notches * WheelNotch;
    if (Notches == 0)
        return true;
    ZoomBy(Notches);
    // Told as the keys' zoom is, once the wheel has rested.
    m_settle.start();
    return true;
}

bool TChartViewControl::KeyPress(const QKeyEvent& Event)
{
    // Shift is allowed, because plus is Shift+= on many layouts.
    const Qt::KeyboardModifiers Others =
        Event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (Others != Qt::NoModifier)
        return false;
    // Zoomed in, Shift moves the view instead of turning it: towards the side the arrow
    // names, so the box moves the other way.
    if (Event.modifiers().testFlag(Qt::ShiftModifier) && m_view.View().Zoom > 100 &&
        PanKey(Event.key()))
        return true;
    switch (Event.key()) {
    case Qt::Key_Left:
        Turn(-TViewLimits::KeyStep, 0);
        break;
    case Qt::Key_Right:
        Turn(TViewLimits::KeyStep, 0);
        break;
    case Qt::Key_Up:
        Turn(0, TViewLimits::KeyStep);
        break;
    case Qt::Key_Down:
        Turn(0, -TViewLimits::KeyStep);
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal: // plus without Shift on most layouts
        ZoomBy(1);
        break;
    case Qt::Key_Minus:
        ZoomBy(-1);
        break;
    case Qt::Key_Home:
        RestoreStoredView();
        break;
    default:
        return false;
    }
    // A key held or tapped again goes on with the gesture, which is told once it rests.
    m_settle.stop();
    m_turnedByKey = true;
    return true;
}

bool TChartViewControl::PanKey(int Key)
{
    const QRectF Plot = m_view.PlotArea();
    const int Across = int(std::lround(Plot.width() * TViewLimits::PanKeyShare));
    const int Down = int(std::lround(Plot.height() * TViewLimits::PanKeyShare));
    switch (Key) {
    case Qt::Key_Left:
        PanBy({Across, 0});
        break;
    case Qt::Key_Right:
        PanBy({-Across, 0});
        break;
    case Qt::Key_Up:
        PanBy({0, Down});
        break;
    case Qt::Key_Down:
        PanBy({0, -Down});
        break;
    default:
        return false;
    }
    m_settle.stop();
    m_turnedByKey = true;
    return true;
}

bool TChartViewControl::KeyRelease(const QKeyEvent& Event)
{
    // A held key repeats its press and release, and some window systems report the repeats'
    // releases as real ones: the view is told once the keys have rested after the last one,
    // also when it reached a limit, so the user knows where it stopped.
    if (!m_turnedByKey || Event.isAutoRepeat())
        return false;
    m_turnedByKey = false;
    m_settle.start();
    return false;
}
