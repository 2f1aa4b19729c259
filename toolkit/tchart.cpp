/*
 * Holds a line chart's settings and series and passes the drawing to a renderer. Setters store a
 * value, drop what the renderer has prepared and ask for a repaint; series changes only raise a
 * flag, which the next Render turns into one invalidation. A series is owned by the chart that
 * created it, through m_owned, but may be listed by another, so m_parent tells who shows it.
 * Clearing the list releases owned series that were attached and are now in no list, into a
 * bounded pool that CreateLineSeries draws from. Palette use is counted per entry so that attached
 * series get distinct colours while some are free.
 */
#include "tchart.h"

#include "chart_export.h"
#include "chart_renderer.h"
#include "chart_view_control.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <array>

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
// frame), but within these bounds.
constexpr std::size_t PoolPointBudget = 1 << 20;
// A limit on the count is needed besides the points: series without storage add nothing to the
// point total and could pile up without end.
constexpr std::size_t PoolSeriesBudget = 4096;

} // namespace

void TChartSeriesList::Clear()
{
    m_chart.ClearList();
}

// The renderer and the view control are declared after the settings and lists, so those already
// exist when the two receive the chart.
TChart::TChart(QWidget* Parent)
    : QWidget(Parent), m_paletteUse(SeriesPalette.size(), 0),
      m_renderer(std::make_unique<TChartRenderer>(*this)),
      m_viewControl(new TChartViewControl(*this))
{
    // Qt no longer erases the background, so each paint has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Click or Tab gives it the keys that turn and zoom the view.
    setFocusPolicy(Qt::StrongFocus);
    new TChartExport(*this); // a child: the context menu, copying and saving
}

// The order matters. Listed series lose their parent first, since some may belong to other charts
// and outlive this one. After that, a parent still set on an owned series can only be another
// chart, which must drop the series before it is deleted.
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
        // The capacity leaves the pool's total together with the series, which makes room for
        // later releases.
        m_pooledPoints -= Series->m_values.capacity();
    }
    m_owned.push_back(Series);
    return Series;
}

void TChart::Render(QPainter& Painter, const QRectF& Target)
{
    // However many points were added since the last drawing, the renderer is invalidated once.
    // This sits here and not in paintEvent so that drawing to another device also sees the latest
    // data.
    if (m_dataChanged) {
        m_renderer->InvalidateData();
        m_dataChanged = false;
    }
    m_renderer->Render(Painter, Target);
}

void TChart::SetTitleText(const QString& Text)
{
    m_settings.TitleText = Text;
    SettingsChanged();
}

void TChart::SetBackWallColor(const QColor& Color)
{
    m_settings.BackWallColor = Color;
    SettingsChanged();
}

void TChart::SetBackWallClear(bool Clear)
{
    m_settings.BackWallClear = Clear;
    SettingsChanged();
}

void TChart::SetLeftAxisAutomatic(bool Automatic)
{
    m_settings.LeftAxis.Automatic = Automatic;
    SettingsChanged();
}

void TChart::SetLeftAxisAutomaticMaximum(bool Automatic)
{
    m_settings.LeftAxis.AutomaticMaximum = Automatic;
    SettingsChanged();
}

void TChart::SetLeftAxisAutomaticMinimum(bool Automatic)
{
    m_settings.LeftAxis.AutomaticMinimum = Automatic;
    SettingsChanged();
}

void TChart::SetLeftAxisMaximum(double Value)
{
    m_settings.LeftAxis.Maximum = Value;
    SettingsChanged();
}

void TChart::SetLeftAxisMinimum(double Value)
{
    m_settings.LeftAxis.Minimum = Value;
    SettingsChanged();
}

void TChart::SetView3D(bool On)
{
    m_settings.View.View3D = On;
    SettingsChanged();
}

void TChart::SetChart3DPercent(int Percent)
{
    // Out-of-range percentages are pulled to the nearest end: 130 is stored as 100.
    m_settings.View.Chart3DPercent = std::clamp(Percent, 0, 100);
    SettingsChanged();
}

void TChart::SetOrthogonal(bool On)
{
    m_settings.View.Orthogonal = On;
    SettingsChanged();
}

void TChart::SetElevation(int Degrees)
{
    m_settings.View.Elevation = Degrees;
    SettingsChanged();
}

void TChart::SetRotation(int Degrees)
{
    m_settings.View.Rotation = Degrees;
    SettingsChanged();
}

void TChart::SetPerspective(int Percent)
{
    m_settings.View.Perspective = std::clamp(Percent, 0, 100);
    SettingsChanged();
}

void TChart::SetZoom(int Percent)
{
    // The lower end is 1, not 0, so the stored zoom is never zero or negative.
    m_settings.View.Zoom = std::clamp(Percent, 1, 1000);
    SettingsChanged();
}

void TChart::SetHorizOffset(int Pixels)
{
    m_settings.View.HorizOffset = Pixels;
    SettingsChanged();
}

void TChart::SetVertOffset(int Pixels)
{
    m_settings.View.VertOffset = Pixels;
    SettingsChanged();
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
    // Cleared before drawing: a data change during Render then asks for another paint, where a
    // flag still set would swallow the request.
    m_repaintPending = false;
    QPainter Painter(this);
    Render(Painter, QRectF(rect()));
}

void TChart::changeEvent(QEvent* Event)
{
    // These change how text and colours come out without passing through a setter, so prepared
    // drawing data has to go as well.
    if (Event->type() == QEvent::FontChange || Event->type() == QEvent::PaletteChange ||
        Event->type() == QEvent::StyleChange || Event->type() == QEvent::LocaleChange)
        SettingsChanged();
    QWidget::changeEvent(Event);
}

void TChart::SettingsChanged()
{
    m_renderer->InvalidateAll();
    RequestRepaint();
}

void TChart::RequestRepaint()
{
    // AddY calls this ten thousand times a frame: ask Qt once until the paint happens.
    m_repaintPending = true;
    update();
}

// A series that already has a colour keeps it. If that colour came from the palette, its entry is
// counted again, so a detached and reattached series still holds its place.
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

// Series must be in this chart's list, as the search result is erased unchecked. The series is not
// destroyed here; an owned one waits for the next ClearList.
void TChart::Detach(TLineSeries& Series)
{
    auto& Items = m_seriesList.m_items;
    Items.erase(std::find(Items.begin(), Items.end(), &Series));
    ForgetPaletteSlot(Series);
    Series.m_parent = nullptr;
    DataChanged();
}

// Parents are reset before ReleaseDetached, which recognises released series by their missing
// parent. Zeroed palette counts let the next series start from red again. Series owned by another
// chart only leave the list.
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
    // A partition keeps the released pointers intact behind Gone, where a remove would leave
    // unspecified values there. Of a never attached, a listed and a detached series, only the last
    // is released.
    const auto Gone = std::stable_partition(m_owned.begin(), m_owned.end(), [](TLineSeries* S) {
        return !S->m_everAttached || S->m_parent != nullptr;
    });
    std::for_each(Gone, m_owned.end(), [this](TLineSeries* S) { Release(S); });
    // Some of these pointers are already deleted, so they are dropped without being followed.
    m_owned.erase(Gone, m_owned.end());
}

void TChart::Release(TLineSeries* Series)
{
    const std::size_t Points = Series->m_values.capacity();
    // With 1,000,000 points pooled, a series with capacity 100,000 would pass the budget of
    // 1,048,576 and is deleted instead.
    if (m_pooledPoints + Points > PoolPointBudget || m_pool.size() >= PoolSeriesBudget) {
        delete Series;
        return;
    }
    Series->Recycle();
    m_pool.push_back(Series);
    m_pooledPoints += Points;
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
    // A negative slot means no palette entry was taken. The count must not drop below zero, or its
    // entry would be preferred over ones that are really free.
    if (Series.m_paletteSlot >= 0 && m_paletteUse[std::size_t(Series.m_paletteSlot)] > 0)
        --m_paletteUse[std::size_t(Series.m_paletteSlot)];
}
