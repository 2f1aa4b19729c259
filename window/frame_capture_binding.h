// The animation run's operations carried out on a chart nobody sees: the pending-event step
// draws the frame just built into an image, in device pixels, and hands it on. The run is the
// very one Start performs, so its rows, colours, memory check and errors are those of the
// window; only where the frames go differs.
#pragma once

#include "bell_animation.h"

#include <QImage>

#include <functional>

class TChart;

class TFrameCaptureBinding final : public TAnimationOps {
public:
    // Receives each frame as drawn; the image is reused for the next frame.
    using TFrameSink = std::function<void(const QImage& Frame)>;

    // Every frame has Size, and is drawn from Chart at PixelRatio device pixels per pixel.
    TFrameCaptureBinding(TChart& Chart, std::int32_t Size, double PixelRatio, TFrameSink Sink);

    std::int32_t ReadSize() override { return m_size; }
    void EmptySeriesList() override;
    void AddLineSeries() override;
    void AppendValue(std::int32_t Position, double Value, std::string_view Label,
                     TColor Color) override;
    void HandlePendingEvents() override;
    [[nodiscard]] TStorageCost StorageCost() const override;
    [[nodiscard]] std::uint64_t AvailableMemory() const override;

private:
    TChart& m_chart;
    std::int32_t m_size;
    double m_pixelRatio;
    TFrameSink m_sink;
    QImage m_frame;
};
