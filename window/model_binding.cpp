// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_binding.h"

#include "available_memory.h"
#include "tchart_model.h"
#include "tlineseries.h"

void TModelBinding::EmptySeriesList()
{
    m_model.SeriesList().Clear();
}

void TModelBinding::AddLineSeries()
{
    // The chart creates and owns the series; attaching it puts it at the end of the series list.
    m_model.CreateLineSeries()->SetParentChart(&m_model);
}

void TModelBinding::AppendRow(std::int32_t Position, std::span<const double> Values, TColor Color)
{
    m_model.SeriesList()[Position]->AddValues(Values, Color);
}

TStorageCost TModelBinding::StorageCost() const
{
    return {TLineSeries::BytesPerSeries(), TLineSeries::BytesPerPoint()};
}

std::uint64_t TModelBinding::AvailableMemory() const
{
    return AvailableProcessMemory();
}
