// SPDX-License-Identifier: GPL-3.0-or-later
#include "tchart_model.h"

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

} // namespace

void TChartSeriesList::Clear()
{
    m_model.ClearList();
}

TChartModel::TChartModel() : m_paletteUse(SeriesPalette.size(), 0) {}

TChartModel::~TChartModel()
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

TLineSeries* TChartModel::CreateLineSeries()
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

std::size_t TChartModel::PointCount() const
{
    std::size_t Points = 0;
    for (const TLineSeries* Series : m_seriesList.m_items)
        Points += std::size_t(Series->Count());
    return Points;
}

void TChartModel::SetSettings(const TChartSettings& Settings)
{
    if (Settings == m_settings)
        return;
    m_settings = Settings;
    Changed();
}

void TChartModel::SetLook(const TChartLook& Look)
{
    if (Look == m_look)
        return;
    m_look = Look;
    Changed();
}

TChartSnapshot TChartModel::Snapshot() const
{
    TChartSnapshot Snapshot;
    FillSnapshot(Snapshot);
    return Snapshot;
}

void TChartModel::FillSnapshot(TChartSnapshot& Snapshot) const
{
    Snapshot.Settings = m_settings;
    Snapshot.Series.resize(m_seriesList.m_items.size());
    for (std::size_t I = 0; I < Snapshot.Series.size(); ++I)
        Snapshot.Series[I] = m_seriesList.m_items[I]->Snapshot();
    Snapshot.DataRevision = m_dataRevision;
    Snapshot.Font = m_look.Font;
    Snapshot.Palette = m_look.Palette;
    Snapshot.Locale = m_look.Locale;
    Snapshot.HighContrast = m_look.HighContrast;
}

void TChartModel::Attach(TLineSeries& Series)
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

void TChartModel::Detach(TLineSeries& Series)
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

void TChartModel::ClearList()
{
    for (TLineSeries* Series : m_seriesList.m_items)
        Series->m_parent = nullptr;
    m_seriesList.m_items.clear();
    std::fill(m_paletteUse.begin(), m_paletteUse.end(), 0);
    ReleaseDetached();
    DataChanged();
}

void TChartModel::ReleaseDetached()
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

void TChartModel::TakePaletteColor(TLineSeries& Series)
{
    // The first unused entry, or when all are taken the least used one.
    const auto Slot = std::min_element(m_paletteUse.begin(), m_paletteUse.end());
    Series.m_paletteSlot = int(Slot - m_paletteUse.begin());
    Series.m_color = SeriesPalette[std::size_t(Series.m_paletteSlot)];
    ++*Slot;
}

void TChartModel::ForgetPaletteSlot(const TLineSeries& Series)
{
    if (Series.m_paletteSlot >= 0 && m_paletteUse[std::size_t(Series.m_paletteSlot)] > 0)
        --m_paletteUse[std::size_t(Series.m_paletteSlot)];
}
