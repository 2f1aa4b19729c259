// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_binding.h"

#include "available_memory.h"
#include "tchart_model.h"
#include "tlineseries.h"

#include <QString>

void TModelBinding::EmptySeriesList()
{
    m_model.SeriesList().Clear();
}

void TModelBinding::AddLineSeries()
{
    // The chart creates and owns the series; attaching it puts it at the end of the series list.
    m_model.CreateLineSeries()->SetParentChart(&m_model);
}

void TModelBinding::AppendValue(std::int32_t Position, double Value, std::string_view Label,
                                TColor Color)
{
    // A frame appends millions of values, all without a label: no conversion for those.
    m_model.SeriesList()[Position]->AddY(
        Value,
        Label.empty() ? QString()
                      : QString::fromUtf8(Label.data(), static_cast<qsizetype>(Label.size())),
        Color);
}

TStorageCost TModelBinding::StorageCost() const
{
    return {TLineSeries::BytesPerSeries(), TLineSeries::BytesPerPoint()};
}

std::uint64_t TModelBinding::AvailableMemory() const
{
    return AvailableProcessMemory();
}
