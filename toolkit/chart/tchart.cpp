// SPDX-License-Identifier: GPL-3.0-or-later
#include "tchart.h"

#include "accessible_attach.h"
#include "chart_description.h"
#include "chart_keys.h"
#include "chart_layout.h"
#include "chart_pick.h"
#include "chart_renderer.h"
#include "chart_summary.h"
#include "chart_values.h"
#include "tvalues_window.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>

namespace {

// The style's focus mark round Area, kept to a band along the edge: styles that fill the mark's
// rectangle (Fusion tints it) would otherwise wash over the whole chart.
void PaintFocusMark(const QWidget& Widget, QPainter& Painter, const QRectF& Area)
{
    QStyleOptionFocusRect Option;
    Option.initFrom(&Widget);
    Option.rect = Area.toAlignedRect();
    Option.backgroundColor = Widget.palette().color(Widget.backgroundRole());
    const int Band =
        Widget.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &Option, &Widget) + 1;
    Painter.setClipRegion(QRegion(Option.rect) -
                          QRegion(Option.rect.adjusted(Band, Band, -Band, -Band)));
    Widget.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &Option, &Painter, &Widget);
}

} // namespace

TChart::TChart(QWidget* Parent)
    : QWidget(Parent), m_renderer(std::make_unique<TChartRenderer>()),
      m_viewControl(new TChartViewControl(*this, *this)),
      m_readout(new TChartReadout(*this, *this)),
      m_menu(*this, {[this] { m_export.CopyImage(); }, [this] { m_export.SaveImage(); },
                     [this] { ShowValues(); }, [this] { RestoreStoredView(); }}),
      m_pictureSizes(
          *this, [this] { return size() * devicePixelRatioF(); },
          [this](const QSize& Pixels) {
              m_export.SetPictureSize(Pixels);
              emit Announcement(
                  Pixels.isEmpty()
                      ? tr("Pictures are taken at the chart's size on screen.")
                      : tr("Pictures are taken at %1 pixels.").arg(PictureSizeText(Pixels)));
          }),
      m_explorer(new TChartExplorer(*this, *this))
{
    AttachAccessible<TChart, TChartAccessible>(*this);
    m_menu.AddPictureSize(m_pictureSizes.Menu());
    TakeLook();
    m_model.SetObserver(this);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Click or Tab gives it the keys that turn and zoom the view.
    setFocusPolicy(Qt::StrongFocus);
}

TChart::~TChart()
{
    m_model.SetObserver(nullptr);
}

void TChart::Render(QPainter& Painter, const QRectF& Target)
{
    m_model.FillSnapshot(m_snapshot);
    m_renderer->Render(Painter, Target, m_snapshot);
}

void TChart::TakeLook()
{
    m_model.SetLook({font(), palette(), locale()});
}

void TChart::ModelChanged()
{
    // AddY tells the model ten thousand times a frame; it tells this once until the paint.
    m_repaintPending = true;
    update();
}

void TChart::SetView(const TView3DSettings& View)
{
    SetView3D(View.View3D);
    SetChart3DPercent(View.Chart3DPercent);
    SetOrthogonal(View.Orthogonal);
    SetElevation(View.Elevation);
    SetRotation(View.Rotation);
    SetPerspective(View.Perspective);
    SetZoom(View.Zoom);
    SetHorizOffset(View.HorizOffset);
    SetVertOffset(View.VertOffset);
}

void TChart::SetScale(double Scale)
{
    if (!(Scale > 0) || Scale == m_scale)
        return;
    m_scale = Scale;
    updateGeometry();
    update();
}

QRectF TChart::ChartArea() const
{
    return {QPointF(), QSizeF(size()) / m_scale};
}

QRectF TChart::PlotArea() const
{
    // Panning asks at every mouse move: the last paint's layout spares a pass over the data.
    return m_renderer->PlotArea(ChartArea(), Snapshot());
}

std::optional<QString> TChart::ReadoutAt(const QPoint& At)
{
    // The bands of the last paint show the data of m_snapshot, as long as nothing has
    // changed since and that paint was of this widget.
    if (m_repaintPending)
        return std::nullopt;
    if (m_snapshot.DataRevision != m_model.DataRevision() ||
        !m_renderer->Shows(ChartArea(), m_model.DataRevision())) {
        // A picture was drawn last: the paint that follows renews the readout.
        ModelChanged();
        return std::nullopt;
    }
    const TPickedPoint Point = m_renderer->Pick(QPointF(At) / m_scale, m_snapshot.Series);
    if (!Point.Found())
        return QString();
    return ReadoutText(m_snapshot.Series, Point, m_snapshot.Locale);
}

std::optional<QPointF> TChart::PointOnScreen(TCursorPosition At) const
{
    // Where the last paint drew it, while that paint shows the data as it is.
    if (m_snapshot.DataRevision != m_model.DataRevision() ||
        !m_renderer->Shows(ChartArea(), m_model.DataRevision()))
        return std::nullopt;
    const std::optional<QPointF> Drawn = m_renderer->Drawn(m_snapshot.Series, At.Series, At.Point);
    if (!Drawn)
        return std::nullopt;
    return *Drawn * m_scale;
}

void TChart::ShowPoint(TCursorPosition At)
{
    // Only a box zoomed past the plot area can hide a point; the paints make the drawing and
    // the positions asked after it current.
    if (Zoom() <= 100 || !isVisible())
        return;
    if (m_repaintPending || m_snapshot.DataRevision != m_model.DataRevision() ||
        !m_renderer->Shows(ChartArea(), m_model.DataRevision()))
        repaint();
    const std::optional<TPlacedPoint> Placed =
        m_renderer->Placed(m_snapshot.Series, At.Series, At.Point);
    if (!Placed)
        return;
    // Brought in past a margin, so the mark and some of what lies round it are seen; the pan
    // stops where the box's edge reaches the plot area's.
    const QRectF& Plot = Placed->Plot;
    const double Margin = std::min(Plot.width(), Plot.height()) / 8;
    const QRectF Room = Plot.adjusted(Margin, Margin, -Margin, -Margin);
    const auto Into = [](double Value, double Low, double High) {
        return Value < Low ? Low - Value : Value > High ? High - Value : 0.0;
    };
    const QPoint By(int(std::lround(Into(Placed->At.x(), Room.left(), Room.right()))),
                    int(std::lround(Into(Placed->At.y(), Room.top(), Room.bottom()))));
    if (By.isNull())
        return;
    m_viewControl->PanBy(By);
    repaint();
}

void TChart::PaintMark(QPainter& Painter) const
{
    const std::optional<TCursorPosition> At = m_explorer->Position();
    if (!At)
        return;
    const std::optional<QPointF> On = m_renderer->Drawn(m_snapshot.Series, At->Series, At->Point);
    if (!On)
        return;
    // A ring in the highlight colour with a light halo: seen on the walls and on the lines.
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setBrush(Qt::NoBrush);
    Painter.setPen(QPen(palette().color(QPalette::Base), 4));
    Painter.drawEllipse(*On, 5, 5);
    Painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    Painter.drawEllipse(*On, 5, 5);
    Painter.restore();
}

QString TChart::DescribeDrawing() const
{
    return ChartSummary(Snapshot());
}

bool TChart::JustReturned() const
{
    // Long enough for a screen reader to ask about the focus event, short enough that asking
    // again finds the whole account.
    constexpr qint64 QuietMs = 1500;
    return m_returned.isValid() && m_returned.elapsed() < QuietMs;
}

void TChart::focusInEvent(QFocusEvent* Event)
{
    if (Event->reason() == Qt::PopupFocusReason || Event->reason() == Qt::ActiveWindowFocusReason)
        m_returned.start();
    else
        m_returned.invalidate();
    QWidget::focusInEvent(Event);
}

void TChart::ViewSettled()
{
    emit Announcement(DescribeView(Settings().View, locale()));
}

void TChart::RestoreStoredView()
{
    m_viewControl->RestoreStoredView();
}

void TChart::ShowValues()
{
    if (!m_values)
        m_values = new TValuesWindow(this);
    m_values->Update(ChartValues(Snapshot()));
    m_values->Open();
}

QSize TChart::sizeHint() const
{
    return (QSizeF(400, 250) * m_scale).toSize();
}

void TChart::paintEvent(QPaintEvent* /*Event*/)
{
    m_repaintPending = false;
    m_model.ChangesSeen();
    QPainter Painter(this);
    if (m_scale != 1)
        Painter.scale(m_scale, m_scale);
    Render(Painter, ChartArea());
    PaintMark(Painter);
    if (hasFocus())
        PaintFocusMark(*this, Painter, ChartArea());
    m_readout->FramePainted();
    // The values' readers follow the frame on screen.
    if (!m_dataNoticesHeld && m_snapshot.DataRevision != m_toldRevision)
        TellDataChanged(m_snapshot.DataRevision);
}

void TChart::HoldDataNotices(bool Hold)
{
    m_dataNoticesHeld = Hold;
    if (!Hold && m_model.DataRevision() != m_toldRevision)
        TellDataChanged(m_model.DataRevision());
}

void TChart::TellDataChanged(std::uint64_t Revision)
{
    m_toldRevision = Revision;
    // The values window follows the chart, once its values have settled.
    if (m_values && m_values->isVisible())
        m_values->Update(ChartValues(Snapshot()));
}

void TChart::changeEvent(QEvent* Event)
{
    if (Event->type() == QEvent::FontChange || Event->type() == QEvent::PaletteChange ||
        Event->type() == QEvent::StyleChange || Event->type() == QEvent::LocaleChange)
        TakeLook(); // the model tells this of the change, and the next paint draws it
    QWidget::changeEvent(Event);
}

void TChart::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    m_pictureSizes.Sync();
}

void TChart::keyPressEvent(QKeyEvent* Event)
{
    if (Event->key() != Qt::Key_F10 || Event->modifiers() != Qt::ShiftModifier) {
        QWidget::keyPressEvent(Event);
        return;
    }
    // Where Qt puts a menu the Menu key opens: the chart's middle.
    const QPoint Middle = rect().center();
    QContextMenuEvent Menu(QContextMenuEvent::Keyboard, Middle, mapToGlobal(Middle));
    QCoreApplication::sendEvent(this, &Menu);
}

void TChart::contextMenuEvent(QContextMenuEvent* Event)
{
    m_menu.Open(*Event);
}
