#include "chart_view_control.h"

#include "chart_layout.h"
#include "chart_scene.h"
#include "tchart.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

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

} // namespace

int SteppedZoom(int Zoom, int Steps)
{
    // Finer steps out than in: out shrinks the box towards half, in magnifies it fourfold.
    for (; Steps > 0 && Zoom < TViewLimits::MaxZoom; --Steps)
        Zoom += Zoom >= 100 ? TViewLimits::ZoomStepIn : TViewLimits::ZoomStep;
    for (; Steps < 0 && Zoom > TViewLimits::MinZoom; ++Steps)
        Zoom -= Zoom > 100 ? TViewLimits::ZoomStepIn : TViewLimits::ZoomStep;
    return std::clamp(Zoom, TViewLimits::MinZoom, TViewLimits::MaxZoom);
}

TChartViewControl::TChartViewControl(TChart& Chart) : QObject(&Chart), m_chart(Chart)
{
    Chart.installEventFilter(this);
}

void TChartViewControl::RestoreStoredView()
{
    TakeStoredView();
    m_chart.SetRotation(m_stored.Rotation);
    m_chart.SetElevation(m_stored.Elevation);
    m_chart.SetZoom(m_stored.Zoom);
    m_chart.SetHorizOffset(m_stored.HorizOffset);
    m_chart.SetVertOffset(m_stored.VertOffset);
}

bool TChartViewControl::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Watched != &m_chart)
        return false;
    switch (Event->type()) {
    case QEvent::Show:
        // The form has set the stored view by now: the first showing keeps it.
        TakeStoredView();
        return false;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The chart shows no focus mark: QWidget's repaint on a focus change would only
        // cost a frame (a click on Start moves the focus away from the chart).
        return true;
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
    default:
        return false;
    }
}

void TChartViewControl::TakeStoredView()
{
    if (m_storedTaken)
        return;
    m_stored = m_chart.Settings().View;
    m_storedTaken = true;
}

void TChartViewControl::Turn(int Rotation, int Elevation)
{
    TakeStoredView();
    const TView3DSettings& View = m_chart.Settings().View;
    const int NewRotation = Rotation == 0 ? View.Rotation : Wrapped(View.Rotation + Rotation);
    const int NewElevation = std::clamp(View.Elevation + Elevation, TViewLimits::MinElevation,
                                        TViewLimits::MaxElevation);
    // Each setter rebuilds the scene: skip the ones that change nothing.
    if (NewRotation != View.Rotation)
        m_chart.SetRotation(NewRotation);
    if (NewElevation != View.Elevation)
        m_chart.SetElevation(NewElevation);
}

void TChartViewControl::ZoomBy(int Steps)
{
    TakeStoredView();
    const int Zoom = m_chart.Zoom();
    const int NewZoom = SteppedZoom(Zoom, Steps);
    if (NewZoom == Zoom)
        return;
    m_chart.SetZoom(NewZoom);
    PanBy({}); // zoomed out, the pan may reach less far
}

void TChartViewControl::PanBy(const QPoint& Pixels)
{
    TakeStoredView();
    TView3DSettings View = m_chart.Settings().View;
    View.HorizOffset += Pixels.x();
    View.VertOffset += Pixels.y();
    const QRectF Plot = ComputeLayout(QRectF(m_chart.rect()), m_chart.font(), m_chart.locale(),
                                      m_chart.Settings(), SummarizeData(m_chart.SeriesList()))
                            .Plot;
    const QPointF Pan = EffectivePan(Plot, View);
    const int X = int(std::lround(Pan.x())), Y = int(std::lround(Pan.y()));
    if (X != m_chart.HorizOffset())
        m_chart.SetHorizOffset(X);
    if (Y != m_chart.VertOffset())
        m_chart.SetVertOffset(Y);
}

bool TChartViewControl::MousePress(const QMouseEvent& Event)
{
    const bool Left = Event.button() == Qt::LeftButton;
    if ((!Left && Event.button() != Qt::MiddleButton) || m_dragging)
        return false;
    // Panning only shows more of a box bigger than the plot area.
    m_panning = (!Left || Event.modifiers().testFlag(Qt::ShiftModifier)) && m_chart.Zoom() > 100;
    if (!Left && !m_panning)
        return false;
    m_dragging = true;
    m_dragButton = Event.button();
    m_last = Event.position().toPoint();
    m_rest = {};
    m_chart.setCursor(m_panning ? Qt::SizeAllCursor : Qt::ClosedHandCursor);
    return false; // the widget still takes the focus on a click
}

bool TChartViewControl::MouseMove(const QMouseEvent& Event)
{
    if (!m_dragging)
        return false;
    const QPoint At = Event.position().toPoint();
    if (m_panning) {
        PanBy(At - m_last);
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
    m_chart.unsetCursor();
    return true;
}

bool TChartViewControl::Wheel(const QWheelEvent& Event)
{
    // Fine-grained wheels send parts of a notch: zoom once a whole one has come.
    m_wheelRest += Event.angleDelta().y();
    const int Notches = m_wheelRest / WheelNotch;
    m_wheelRest -= Notches * WheelNotch;
    ZoomBy(Notches);
    return true;
}

bool TChartViewControl::KeyPress(const QKeyEvent& Event)
{
    switch (Event.key()) {
    case Qt::Key_Left:
        Turn(-TViewLimits::KeyStep, 0);
        return true;
    case Qt::Key_Right:
        Turn(TViewLimits::KeyStep, 0);
        return true;
    case Qt::Key_Up:
        Turn(0, TViewLimits::KeyStep);
        return true;
    case Qt::Key_Down:
        Turn(0, -TViewLimits::KeyStep);
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal: // plus without Shift on most layouts
        ZoomBy(1);
        return true;
    case Qt::Key_Minus:
        ZoomBy(-1);
        return true;
    case Qt::Key_Home:
        RestoreStoredView();
        return true;
    default:
        return false;
    }
}
