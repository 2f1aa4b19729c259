// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_binding.h"

#include "available_memory.h"
#include "frame_pacer.h"
#include "run_player.h"
#include "tchart.h"
#include "tlineseries.h"
#include "tspinedit.h"

#include <QString>

void TChartSeriesOps::EmptySeriesList()
{
    m_model.SeriesList().Clear();
}

void TChartSeriesOps::AddLineSeries()
{
    // Created owned by the chart, then attached: it joins the end of the series list.
    m_model.CreateLineSeries()->SetParentChart(&m_model);
}

// Position indexes the series list as AddLineSeries built it since EmptySeriesList, so the series
// must be added first. Label goes with its length, as a string_view need not end in a null.
void TChartSeriesOps::AppendValue(std::int32_t Position, double Value, std::string_view Label,
                                  TColor Color)
{
    // A frame appends millions of values, all without a label: no conversion for those.
    m_model.SeriesList()[Position]->AddY(
        Value,
        Label.empty() ? QString()
                      : QString::fromUtf8(Label.data(), static_cast<qsizetype>(Label.size())),
        Color);
}

// Asked of TLineSeries because that is what AddLineSeries fills the list with; another series type
// there needs its own costs here.
TStorageCost TChartSeriesOps::StorageCost() const
{
    return {TLineSeries::BytesPerSeries(), TLineSeries::BytesPerPoint()};
}

// 0 means the system doesn't say, not that nothing is left: a limit already reached gives 1.
std::uint64_t TChartSeriesOps::AvailableMemory() const
{
    return AvailableProcessMemory();
}

// The control, the pacer, the player and the chart's model are referred to, not owned, and must
// outlive the binding.
TChartBinding::TChartBinding(TChart& Chart, TSpinEdit& SizeControl, TFramePacer& Pacer,
                             TRunPlayer* Player)
    : TChartSeriesOps(Chart.Model()), m_sizeControl(SizeControl), m_pacer(Pacer), m_player(Player)
{
}

std::int32_t TChartBinding::ReadSize()
{
    return m_sizeControl.Value();
}

void TChartBinding::FrameDrawn(std::int32_t N, std::int32_t A, const TGrid& Grid)
{
    if (m_player)
        m_player->FrameDrawn(N, A, Grid);
}

// With a player the pacer is handed on instead of called here, so the player decides when events
// are handled, as it must to hold a paused run.
void TChartBinding::HandlePendingEvents()
{
    if (m_player)
        m_player->FramePaced(m_pacer);
    else
        m_pacer.HandlePendingEvents();
}
