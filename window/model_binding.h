// SPDX-License-Identifier: GPL-3.0-or-later
// What every binding of the animation run does alike: it carries out the run's operations
// (TAnimationOps, core/bell_animation.h) on a chart's model, refilling its series list as the
// run asks, and answers the memory check's questions. Each binding adds where the size comes
// from and what happens between frames: the window's run (window_binding.h), the export's
// (exports/frame_capture_binding.h), a still (exports/still_export.cpp) and a kept frame shown
// again (run_player.cpp).
#pragma once

#include "bell_animation.h"

class TChartModel;

class TModelBinding : public TAnimationOps {
public:
    explicit TModelBinding(TChartModel& Model) : m_model(Model) {}

    void EmptySeriesList() override;
    void AddLineSeries() override;
    void AppendValue(std::int32_t Position, double Value, std::string_view Label,
                     TColor Color) override;
    [[nodiscard]] TStorageCost StorageCost() const override;
    [[nodiscard]] std::uint64_t AvailableMemory() const override;

protected:
    TChartModel& m_model;
};
