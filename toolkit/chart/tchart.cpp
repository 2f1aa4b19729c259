// SPDX-License-Identifier: GPL-3.0-or-later
#include "tchart.h"

#include "accessible_attach.h"
#include "chart_accessible.h"
#include "chart_description.h"
#include "chart_layout.h"
#include "chart_pick.h"
#include "chart_renderer.h"
#include "chart_scene.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// Colours that attached series take, in this order, while they are free: distinct at
// a glance, red first.
constexpr std::array<TColor, 16> SeriesPalette = {
    0x0000FF, // red
    0x00A000, // green
    0x00E0FF, // yellow
    0xFF0000, // blue
    0x0080FF, // orange
    0xFF00FF, // magenta
    0xA0A000, // teal
    0x800000, // navy
    0x000080, // maroon
    0x008080, // olive
    0x808080, // grey
    0x00FF00, // lime
    0xFFFF00, // cyan
    0x800080, // purple
    0xC0C0C0, // silver
    0x000000, // black
};

// Released series are kept for reuse (their storage saves allocations in the next
// frame), up to what the list held and at least up to these bounds.
constexpr std::size_t PoolPointBudget = 1 << 20;
constexpr std::size_t PoolSeriesBudget = 4096;

// The style's focus mark, kept to a band along the edge: styles that fill the mark's
// rectangle (Fusion tints it) would otherwise wash over the whole chart.
void PaintFocusMark(const QWidget& Widget, QPainter& Painter)
{
    QStyleOptionFocusRect Option;
    Option.initFrom(&Widget);
    Option.backgroundColor = Widget.palette().color(Widget.backgroundRole());
    const int Band =
        Widget.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &Option, &Widget) + 1;
    Painter.setClipRegion(QRegion(Option.rect) -
                          QRegion(Option.rect.adjusted(Band, Band, -Band, -Band)));
    Widget.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &Option, &Painter, &Widget);
}

} // namespace

void TChartSeriesList::Clear()
{
    m_chart.ClearList();
}

TChart::TChart(QWidget* Parent)
    : QWidget(Parent), m_paletteUse(SeriesPalette.size(), 0),
      m_renderer(std::make_unique<TChartRenderer>()),
      m_viewControl(new TChartViewControl(*this, *this)), m_readout(new TChartReadout(*this, *this))
{
    AttachAccessible<TChart, TChartAccessible>(*this);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Click or Tab gives it the keys that turn and zoom the view.
    setFocusPolicy(Qt::StrongFocus);
}

TChart::~TChart()
{
    for (TLineSeries* Series : m_seriesList.m_items)
        Series->m_parent = nullptr;
    m_seriesList.m_items.clear();
    for (TLineSeries* Series : m_owned) {
        // A series of ours may be shown by another chart: take it off that list first.
        if (Series->m_parent)
            Series->m_parent->Detach(*Series);
        delete Series;
    }
    for (TLineSeries* Series : m_pool)
        delete Series;
}

TLineSeries* TChart::CreateLineSeries()
{
    TLineSeries* Series = nullptr;
    if (m_pool.empty()) {
        Series = new TLineSeries(this);
    } else {
        Series = m_pool.back();
        m_pool.pop_back();
        m_pooledPoints -= Series->m_values.capacity();
    }
    m_owned.push_back(Series);
    return Series;
}

void TChart::Render(QPainter& Painter, const QRectF& Target)
{
    FillSnapshot(m_snapshot);
    m_renderer->Render(Painter, Target, m_snapshot);
}

TChartSnapshot TChart::Snapshot() const
{
    TChartSnapshot Snapshot;
    FillSnapshot(Snapshot);
    return Snapshot;
}

void TChart::FillSnapshot(TChartSnapshot& Snapshot) const
{
    Snapshot.Settings = m_settings;
    Snapshot.Series.resize(m_seriesList.m_items.size());
    for (std::size_t I = 0; I < Snapshot.Series.size(); ++I)
        Snapshot.Series[I] = m_seriesList.m_items[I]->Snapshot();
    Snapshot.DataRevision = m_dataRevision;
    Snapshot.Font = font();
    Snapshot.Palette = palette();
    Snapshot.Locale = locale();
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

QRectF TChart::PlotArea() const
{
    // Panning asks at every mouse move: the last paint's layout spares a pass over the data.
    return m_renderer->PlotArea(QRectF(rect()), Snapshot());
}

std::size_t TChart::PointCount() const
{
    std::size_t Points = 0;
    for (const TLineSeries* Series : m_seriesList.m_items)
        Points += std::size_t(Series->Count());
    return Points;
}

std::optional<QString> TChart::ReadoutAt(const QPoint& At)
{
    // The bands of the last paint show the data of m_snapshot, as long as nothing has
    // changed since and that paint was of this widget.
    if (m_repaintPending)
        return std::nullopt;
    if (m_snapshot.DataRevision != m_dataRevision ||
        !m_renderer->Shows(QRectF(rect()), m_dataRevision)) {
        // A saved picture was drawn last: the paint that follows renews the readout.
        RequestRepaint();
        return std::nullopt;
    }
    const TPickedPoint Point = m_renderer->Pick(QPointF(At), m_snapshot.Series);
    if (!Point.Found())
        return QString();
    return ReadoutText(m_snapshot.Series, Point, m_snapshot.Locale);
}

void TChart::ViewSettled()
{
    emit Announcement(DescribeView(m_settings.View, locale()));
}

void TChart::RestoreStoredView()
{
    m_viewControl->RestoreStoredView();
}

QSize TChart::sizeHint() const
{
    return {400, 250};
}

void TChart::paintEvent(QPaintEvent* /*Event*/)
{
    m_repaintPending = false;
    QPainter Painter(this);
    Render(Painter, QRectF(rect()));
    if (hasFocus())
        PaintFocusMark(*this, Painter);
    m_readout->FramePainted();
    // The values' table follows the frame on screen.
    if (!m_dataNoticesHeld && m_snapshot.DataRevision != m_toldRevision)
        TellDataChanged(m_snapshot.DataRevision);
}

void TChart::HoldDataNotices(bool Hold)
{
    m_dataNoticesHeld = Hold;
    if (!Hold && m_dataRevision != m_toldRevision)
        TellDataChanged(m_dataRevision);
}

void TChart::TellDataChanged(std::uint64_t Revision)
{
    m_toldRevision = Revision;
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent Event(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&Event);
}

void TChart::changeEvent(QEvent* Event)
{
    if (Event->type() == QEvent::FontChange || Event->type() == QEvent::PaletteChange ||
        Event->type() == QEvent::StyleChange || Event->type() == QEvent::LocaleChange)
        RequestRepaint(); // the next snapshot carries the change
    QWidget::changeEvent(Event);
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

void TChart::RequestRepaint()
{
    // AddY calls this ten thousand times a frame: ask Qt once until the paint happens.
    m_repaintPending = true;
    update();
}

void TChart::Attach(TLineSeries& Series)
{
    Series.m_parent = this;
    Series.m_everAttached = true;
    m_seriesList.m_items.push_back(&Series);
    if (Series.m_color == clNone)
        TakePaletteColor(Series);
    else if (Series.m_paletteSlot >= 0)
        ++m_paletteUse[std::size_t(Series.m_paletteSlot)];
    DataChanged();
}

void TChart::Detach(TLineSeries& Series)
{
    auto& Items = m_seriesList.m_items;
    const auto Found = std::find(Items.begin(), Items.end(), &Series);
    if (Found == Items.end())
        return; // not on this chart's list: nothing to take off
    Items.erase(Found);
    ForgetPaletteSlot(Series);
    Series.m_parent = nullptr;
    DataChanged();
}

void TChart::ClearList()
{
    for (TLineSeries* Series : m_seriesList.m_items)
        Series->m_parent = nullptr;
    m_seriesList.m_items.clear();
    std::fill(m_paletteUse.begin(), m_paletteUse.end(), 0);
    ReleaseDetached();
    DataChanged();
}

void TChart::ReleaseDetached()
{
    const auto Gone = std::stable_partition(m_owned.begin(), m_owned.end(), [](TLineSeries* S) {
        return !S->m_everAttached || S->m_parent != nullptr;
    });
    // The pool keeps what the list just held, so a next frame of the same size allocates
    // nothing (with a fixed budget, every frame beyond it reallocated most of its series),
    // but no more: a large list's storage goes at the first smaller list after it.
    std::size_t Points = 0;
    std::for_each(Gone, m_owned.end(), [&](TLineSeries* S) {
        Points += S->m_values.capacity();
        S->Recycle();
        m_pool.push_back(S);
    });
    m_pooledPoints += Points;
    const std::size_t SeriesBudget =
        std::max(PoolSeriesBudget, std::size_t(std::distance(Gone, m_owned.end())));
    const std::size_t PointBudget = std::max(PoolPointBudget, Points);
    m_owned.erase(Gone, m_owned.end());
    while (!m_pool.empty() && (m_pool.size() > SeriesBudget || m_pooledPoints > PointBudget)) {
        m_pooledPoints -= m_pool.back()->m_values.capacity();
        delete m_pool.back();
        m_pool.pop_back();
    }
}

void TChart::TakePaletteColor(TLineSeries& Series)
{
    // The first unused entry, or when all are taken the least used one.
    const auto Slot = std::min_element(m_paletteUse.begin(), m_paletteUse.end());
    Series.m_paletteSlot = int(Slot - m_paletteUse.begin());
    Series.m_color = SeriesPalette[std::size_t(Series.m_paletteSlot)];
    ++*Slot;
}

void TChart::ForgetPaletteSlot(const TLineSeries& Series)
{
    if (Series.m_paletteSlot >= 0 && m_paletteUse[std::size_t(Series.m_paletteSlot)] > 0)
        --m_paletteUse[std::size_t(Series.m_paletteSlot)];
}
