// SPDX-License-Identifier: GPL-3.0-or-later
// The animation run's operations carried out on a chart nobody sees: the pending-event step
// draws the frame just built into an image, in device pixels, and hands it on. The run is the
// very one Start performs, so its rows, colours, memory check and errors are those of the
// window; only where the frames go differs.
#pragma once

#include "chart_binding.h"

#include <QImage>

#include <functional>

class TFrameCaptureBinding final : public TChartSeriesOps {
public:
    // Receives each frame as drawn; the image is reused for the next frame.
    using TFrameSink = std::function<void(const QImage& Frame)>;

    // Every frame has Size, and is drawn from Chart at PixelRatio device pixels per pixel.
    TFrameCaptureBinding(TChart& Chart, std::int32_t Size, double PixelRatio, TFrameSink Sink);

    std::int32_t ReadSize() override { return m_size; }
    void HandlePendingEvents() override;

private:
    std::int32_t m_size;
    double m_pixelRatio;
    TFrameSink m_sink;
    QImage m_frame;
};
