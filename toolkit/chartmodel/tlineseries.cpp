// SPDX-License-Identifier: GPL-3.0-or-later
#include "tlineseries.h"

#include "series_host.h"

#include <algorithm>
#include <cstring>

namespace {

// Copies Values to To and returns their range, as TValueRange::Take would find it taking them
// in order.
TValueRange CopyWithRange(std::span<const double> Values, double* To)
{
    TValueRange Range;
    std::size_t I = 0;
#if defined(__GNUC__)
    // Four values at a time as two pairs, GCC's and Clang's vector extension (SSE2 on x86-64,
    // NEON on ARM): the ranges of the values at each place modulo four, which give the same
    // lowest and highest value as one pass when every value is a finite number. Their sum
    // tells whether one is not (an infinity or not a number makes it none, and so may, rarely,
    // values that add up beyond the largest double); equal values are taken care of below.
    using TPair = double __attribute__((vector_size(16)));
    TPair Low0 = {INFINITY, INFINITY}, High0 = {-INFINITY, -INFINITY};
    TPair Low1 = Low0, High1 = High0, Sum0 = {0, 0}, Sum1 = {0, 0};
    for (; I + 4 <= Values.size(); I += 4) {
        TPair A, B;
        std::memcpy(&A, &Values[I], sizeof A);
        std::memcpy(&B, &Values[I + 2], sizeof B);
        std::memcpy(&To[I], &A, sizeof A);
        std::memcpy(&To[I + 2], &B, sizeof B);
        Low0 = Low0 < A ? Low0 : A;
        High0 = High0 > A ? High0 : A;
        Sum0 += A;
        Low1 = Low1 < B ? Low1 : B;
        High1 = High1 > B ? High1 : B;
        Sum1 += B;
    }
    for (; I + 2 <= Values.size(); I += 2) {
        TPair A;
        std::memcpy(&A, &Values[I], sizeof A);
        std::memcpy(&To[I], &A, sizeof A);
        Low0 = Low0 < A ? Low0 : A;
        High0 = High0 > A ? High0 : A;
        Sum0 += A;
    }
    const TPair Sum = Sum0 + Sum1;
    if (!(Sum[0] - Sum[0] == 0 && Sum[1] - Sum[1] == 0)) {
        // A value that is no finite number, rare: the range in one pass, as AddY takes it.
        for (std::size_t K = 0; K < I; ++K)
            Range.Take(Values[K]);
    } else {
        const TPair Low = Low0 < Low1 ? Low0 : Low1, High = High0 > High1 ? High0 : High1;
        Range = {std::min(Low[0], Low[1]), std::max(High[0], High[1]), true};
    }
    // Only nought has two faces, 0 and -0, which compare equal: a pass in order keeps the
    // first it meets, of whichever sign.
    if (Range.Low == 0 || Range.High == 0) {
        const double First = *std::find(Values.begin(), Values.begin() + std::ptrdiff_t(I), 0.0);
        if (Range.Low == 0)
            Range.Low = First;
        if (Range.High == 0)
            Range.High = First;
    }
#endif
    for (; I < Values.size(); ++I) {
        To[I] = Values[I];
        Range.Take(Values[I]);
    }
    return Range;
}

} // namespace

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
    m_range.Take(Value);
    if (!Label.isEmpty())
        m_labels.emplace_back(Index, Label);
    if (m_parent)
        m_parent->DataChanged();
    return Index;
}

void TLineSeries::AddValues(std::span<const double> Values, TColor Color)
{
    if (Values.empty())
        return;
    const std::size_t First = m_values.size();
    m_values.resize(First + Values.size());
    // The colours as AddY keeps them: the first point's colour, and a word for every point
    // only once one differs from it.
    if (First == 0) {
        m_firstColor = Color;
    } else if (Color != m_firstColor || !m_colors.empty()) {
        try {
            AddColors(First, Values.size(), Color);
        } catch (...) {
            m_values.resize(First);
            throw;
        }
    }
    // As AddY takes them one by one: the range so far keeps its lowest and highest value
    // where the row's equal them.
    const TValueRange Row = CopyWithRange(Values, m_values.data() + First);
    m_range.Low = std::min(m_range.Low, Row.Low);
    m_range.High = std::max(m_range.High, Row.High);
    m_range.AllFinite = m_range.AllFinite && Row.AllFinite;
    if (m_parent)
        m_parent->DataChanged();
}

void TLineSeries::AddColors(std::size_t First, std::size_t Count, TColor Color)
{
    if (m_colors.empty())
        m_colors.assign(First, m_firstColor);
    m_colors.insert(m_colors.end(), Count, Color);
}

void TLineSeries::AddColor(int Index, TColor Color)
{
    if (Index == 0) {
        m_firstColor = Color;
        return;
    }
    // The first point of another colour: from here on every point keeps its own.
    AddColors(std::size_t(Index), 1, Color);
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
    m_range = {};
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
