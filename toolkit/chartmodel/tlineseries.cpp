// SPDX-License-Identifier: GPL-3.0-or-later
#include "tlineseries.h"

#include "series_host.h"

#include <algorithm>

void TLineSeries::SetParentChart(TSeriesHost* Chart)
{
    if (Chart == m_parent)
        return;
    if (m_parent)
        m_parent->Detach(*this);
    if (Chart)
        Chart->Attach(*this);
}

int TLineSeries::AddY(double Value, const QString& Label, TColor Color)
{
    const int Index = Count();
    if (Color != m_firstColor || !m_colors.empty())
        AddColor(Index, Color);
    m_values.push_back(Value);
    if (!Label.isEmpty())
        m_labels.emplace_back(Index, Label);
    if (m_parent)
        m_parent->DataChanged();
    return Index;
}

void TLineSeries::AddColor(int Index, TColor Color)
{
    if (Index == 0) {
        m_firstColor = Color;
        return;
    }
    // The first point of another colour: from here on every point keeps its own.
    if (m_colors.empty())
        m_colors.assign(m_values.size(), m_firstColor);
    m_colors.push_back(Color);
}

QString TLineSeries::Label(int Index) const
{
    const auto Found = std::lower_bound(
        m_labels.begin(), m_labels.end(), Index,
        [](const std::pair<int, QString>& Entry, int I) { return Entry.first < I; });
    return Found != m_labels.end() && Found->first == Index ? Found->second : QString();
}

void TLineSeries::SetSeriesColor(TColor Color)
{
    if (m_parent)
        m_parent->ForgetPaletteSlot(*this);
    m_paletteSlot = -1;
    m_color = Color;
    Changed();
}

void TLineSeries::SetTitle(const QString& Title)
{
    m_title = Title;
    Changed();
}

std::size_t TLineSeries::BytesPerSeries()
{
    // The object and its heap block, the first blocks of its vectors, its slots in the
    // chart's owned and displayed lists, its legend entry, and its band in the scene
    // (colours, depth, two vectors with their blocks).
    constexpr std::size_t HeapBlock = 16;
    constexpr std::size_t VectorBlocks = 2 * (HeapBlock + 32);
    constexpr std::size_t ListSlots = 2 * sizeof(void*);
    constexpr std::size_t LegendEntry = 32;
    constexpr std::size_t SceneBand = 96 + 2 * (HeapBlock + 32);
    return sizeof(TLineSeries) + HeapBlock + VectorBlocks + ListSlots + LegendEntry + SceneBand;
}

std::size_t TLineSeries::BytesPerPoint()
{
    // A value and a colour word, and the front and back corner of its band in the scene
    // (two QPointF), all doubled for vector growth.
    constexpr std::size_t Data = sizeof(double) + sizeof(TColor);
    constexpr std::size_t Drawing = 2 * 2 * sizeof(double);
    return 2 * (Data + Drawing);
}

void TLineSeries::Recycle()
{
    m_parent = nullptr;
    m_values.clear();
    m_colors.clear();
    m_firstColor = clNone;
    m_labels.clear();
    m_color = clNone;
    m_paletteSlot = -1;
    m_everAttached = false;
    m_title.clear();
}

void TLineSeries::Changed() const
{
    if (m_parent)
        m_parent->DataChanged();
}
