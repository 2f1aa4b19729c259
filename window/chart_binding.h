// SPDX-License-Identifier: GPL-3.0-or-later
// The animation run's operations, carried out on a chart's model. TChartSeriesOps refills a
// model's series list as the run asks; TChartBinding adds the form's size control and the
// application's message handling, for Start, on the model Chart1 shows. (The animation export's
// binding, exports/frame_capture_binding.h, adds a fixed size and a picture of each frame
// instead, on a model of its own.)
#pragma once

#include "bell_animation.h"

class TChart;
class TChartModel;
class TFramePacer;
class TRunPlayer;
class TSpinEdit;

// What every binding does alike: the series list of a model, and the memory check's questions.
class TChartSeriesOps : public TAnimationOps {
public:
    explicit TChartSeriesOps(TChartModel& Model) : m_model(Model) {}

    void EmptySeriesList() override;
    void AddLineSeries() override;
    void AppendValue(std::int32_t Position, double Value, std::string_view Label,
                     TColor Color) override;
    [[nodiscard]] TStorageCost StorageCost() const override;
    [[nodiscard]] std::uint64_t AvailableMemory() const override;

protected:
    TChartModel& m_model;
};

class TChartBinding final : public TChartSeriesOps {
public:
    // The pending events are handled as Pacer paces the frames; with a Player, each frame is
    // handed to it, which keeps it, paces it at its speed and holds the run while paused.
    TChartBinding(TChart& Chart, TSpinEdit& SizeControl, TFramePacer& Pacer,
                  TRunPlayer* Player = nullptr);

    std::int32_t ReadSize() override;
    void FrameDrawn(std::int32_t N, std::int32_t A, const TGrid& Grid) override;
    void HandlePendingEvents() override;

private:
    TSpinEdit& m_sizeControl;
    TFramePacer& m_pacer;
    TRunPlayer* m_player;
};
