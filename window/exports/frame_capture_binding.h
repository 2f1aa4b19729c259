// SPDX-License-Identifier: GPL-3.0-or-later
// The animation run's operations carried out on a model nobody sees: the pending-event step
// draws the frame just built as a picture of the target and hands it on. The run is the very one
// Start performs, so its rows, colours, memory check and errors are those of the window; only
// where the frames go differs.
#pragma once

#include "chart_picture.h"
#include "chart_renderer.h"
#include "chart_snapshot.h"
#include "model_binding.h"

#include <QImage>

#include <functional>

class TFrameCaptureBinding final : public TModelBinding {
public:
    // Receives each frame as drawn; the image is reused for the next frame.
    using TFrameSink = std::function<void(const QImage& Frame)>;

    // Every frame has Size, and is drawn from Model as a picture of Target.
    TFrameCaptureBinding(TChartModel& Model, std::int32_t Size, TRenderTarget Target,
                         TFrameSink Sink);

    std::int32_t ReadSize() override { return m_size; }
    void HandlePendingEvents() override;

private:
    std::int32_t m_size;
    TRenderTarget m_target;
    TFrameSink m_sink;
    TChartSnapshot m_snapshot; // refilled for each frame, keeping its storage
    TChartRenderer m_renderer; // keeps the walls and axes from frame to frame
    QImage m_frame;
};
