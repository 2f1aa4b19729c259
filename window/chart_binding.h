// The animation run's operations, carried out on the form's chart and size control and on
// the application's message handling.
#pragma once

#include "bell_animation.h"

class TChart;
class TFramePacer;
class TSpinEdit;

class TChartBinding final : public TAnimationOps {
public:
    // The pending events are handled as Pacer paces the frames.
    TChartBinding(TChart& Chart, TSpinEdit& SizeControl, TFramePacer& Pacer);

    std::int32_t ReadSize() override;
    void EmptySeriesList() override;
    void AddLineSeries() override;
    void AppendValue(std::int32_t Position, double Value, std::string_view Label,
                     TColor Color) override;
    void HandlePendingEvents() override;
    [[nodiscard]] TStorageCost StorageCost() const override;
    [[nodiscard]] std::uint64_t AvailableMemory() const override;

private:
    TChart& m_chart;
    TSpinEdit& m_sizeControl;
    TFramePacer& m_pacer;
};
