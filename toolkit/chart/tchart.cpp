// SPDX-License-Identifier: GPL-3.0-or-later
#include "tchart.h"

#include "accessible_attach.h"
#include "chart_colours.h"
#include "chart_description.h"
#include "chart_keys.h"
#include "chart_layout.h"
#include "chart_painter.h"
#include "chart_pick.h"
#include "chart_renderer.h"
#include "chart_summary.h"
#include "chart_values.h"
#include "desktop_colours.h"
#include "tvalues_window.h"

#include <QAccessible>
#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QPen>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cmath>

namespace {

// The focus mark: a frame along the edge of Area in Colour, which keeps 3:1 against the chart's
// background (the style's own, Fusion's pale tint, has 1.7:1). Shown when the style shows its
// own: while the focus came by keyboard. Drawn in the chart's pixels, as wide as the chart is
// drawn large.
void PaintFocusMark(const QWidget& Widget, QPainter& Painter, const QColor& Colour,
                    const QRectF& Area)
{
    QStyleOptionFocusRect Option;
    Option.initFrom(&Widget);
    if (!Option.state.testFlag(QStyle::State_KeyboardFocusChange))
        return;
    constexpr double Width = 2;
    const TPainterSave Save(Painter);
    Painter.setRenderHint(QPainter::Antialiasing, false);
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(Colour);
    Painter.drawRect(QRectF(Area.left(), Area.top(), Area.width(), Width));
    Painter.drawRect(QRectF(Area.left(), Area.bottom() - Width, Area.width(), Width));
    Painter.drawRect(QRectF(Area.left(), Area.top(), Width, Area.height()));
    Painter.drawRect(QRectF(Area.right() - Width, Area.top(), Width, Area.height()));
}

} // namespace

TChart::TChart(QWidget* Parent)
    : QWidget(Parent), m_renderer(std::make_unique<TChartRenderer>()),
      m_viewControl(new TChartViewControl(*this, *this)),
      m_readout(new TChartReadout(*this, *this)),
      m_menu(*this,
             {[this] { m_export.CopyImage(); }, [this] { m_export.SaveImage(); },
              [this] { ShowValues(); }, [this] { RestoreStoredView(); },
              [this](int Steps) { m_viewControl->StepDepth(Steps); },
              [this](int Percent) {
                  m_viewControl->SetDepth(Percent);
                  ViewSettled();
              },
              [this](TColourLook Look) { SetColours(Look); }, [this] { return Settings(); }}),
      m_pictureSizes(
          *this, [this] { return size() * devicePixelRatioF(); },
          [this](const QSize& Pixels) {
              m_export.SetPictureSize(Pixels);
              emit Announcement(
                  Pixels.isEmpty()
                      ? tr("Pictures are taken at the chart's size on screen.")
                      : tr("Pictures are taken at %1 pixels.").arg(PictureSizeText(Pixels)),
                  false);
          }),
      m_explorer(new TChartExplorer(*this, *this))
{
    AttachAccessible<TChart, TChartAccessible>(*this);
    m_menu.AddPictureSize(m_pictureSizes.Menu());
    connect(&TDesktopWatch::Instance(), &TDesktopWatch::Changed, this, [this] { TakeLook(); });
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
    const TDesktopColours Desktop = TDesktopWatch::Instance().Colours();
    QPalette Palette = palette();
    // A scheme the desktop asks for and Qt's palette does not show (Qt's own light palette on
    // a dark desktop, say) is drawn in a palette of that scheme.
    if (Desktop.Scheme == TColourScheme::Dark && !IsDarkPalette(Palette))
        Palette = DarkPalette();
    else if (Desktop.Scheme == TColourScheme::Light && IsDarkPalette(Palette))
        Palette = LightPalette();
    m_model.SetLook({font(), Palette, locale(), Desktop.HighContrast});
}

void TChart::FollowDesktop()
{
    // The watch tells its change, if any, once its questions are answered.
    TDesktopWatch::Instance().Reread();
    TakeLook();
}

void TChart::SetColours(TColourLook Look)
{
    Edit([&](TChartSettings& S) { S.Colours = Look; });
    emit Announcement(DescribeColours(Look), false);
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
    // The point is where the last paint drew it, as long as that paint shows the data as it is now.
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
    // A ring of the highlight's hue on a black or white halo: the halo stands out from the
    // background, the ring from the halo and from the line it marks.
    const TMarkColours Colours = m_renderer->Colours().Mark(
        m_renderer->DrawnColours(m_snapshot.Series, At->Series, At->Point));
    Painter.save();
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setBrush(Qt::NoBrush);
    Painter.setPen(QPen(Colours.Halo, 4));
    Painter.drawEllipse(*On, 5, 5);
    Painter.setPen(QPen(Colours.Ring, 2));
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
    // The depth is told when it is not the strip the chart is stored with, or has just been
    // changed back to it.
    const TView3DSettings& View = Settings().View;
    const bool WithDepth =
        View.Chart3DPercent != TView3DSettings::FlatDepth || View.Chart3DPercent != m_toldDepth;
    m_toldDepth = View.Chart3DPercent;
    emit Announcement(DescribeView(View, locale(), WithDepth), false);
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
        PaintFocusMark(*this, Painter, m_renderer->Colours().Focus, ChartArea());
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
    // The model tells this of a change, and the next paint draws it.
    if (Event->type() == QEvent::PaletteChange || Event->type() == QEvent::ThemeChange)
        FollowDesktop(); // a new palette may come with a new theme
    else if (Event->type() == QEvent::FontChange || Event->type() == QEvent::StyleChange ||
             Event->type() == QEvent::LocaleChange)
        TakeLook();
    QWidget::changeEvent(Event);
}

QAction* TChart::ItemForKey(const QKeyEvent& Event) const
{
    const int Key = Event.key();
    if (Key == 0 || Key == Qt::Key_unknown || Key == Qt::Key_Shift || Key == Qt::Key_Control ||
        Key == Qt::Key_Alt || Key == Qt::Key_Meta || Key == Qt::Key_AltGr)
        return nullptr;
    // The keypad's keys are the keys they show; a symbol typed with Shift (a bracket, say, on
    // some layouts) is the symbol, as Qt's shortcuts take it.
    const Qt::KeyboardModifiers Modifiers = Event.modifiers() & ~Qt::KeypadModifier;
    const QKeySequence Exact(QKeyCombination(Modifiers, Qt::Key(Key)));
    const QKeySequence Unshifted(QKeyCombination(Modifiers & ~Qt::ShiftModifier, Qt::Key(Key)));
    for (const bool Shifted : {false, true}) {
        if (Shifted && (Modifiers == (Modifiers & ~Qt::ShiftModifier) ||
                        (Key >= Qt::Key_A && Key <= Qt::Key_Z)))
            break;
        for (QAction* Item : actions())
            if (Item->isEnabled() && Item->shortcuts().contains(Shifted ? Unshifted : Exact))
                return Item;
    }
    return nullptr;
}

bool TChart::event(QEvent* Event)
{
    // Accepted, the shortcut becomes the key press that keyPressEvent carries out.
    if (Event->type() == QEvent::ShortcutOverride &&
        ItemForKey(static_cast<const QKeyEvent&>(*Event))) {
        Event->accept();
        return true;
    }
    return QWidget::event(Event);
}

void TChart::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    m_pictureSizes.Sync();
}

void TChart::keyPressEvent(QKeyEvent* Event)
{
    if (QAction* Item = ItemForKey(*Event)) {
        Item->trigger();
        return;
    }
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
