// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_capture_binding.h"

#include "tchart_model.h"

#include <utility>

TFrameCaptureBinding::TFrameCaptureBinding(TChartModel& Model, std::int32_t Size,
                                           TRenderTarget Target, TFrameSink Sink)
    : TModelBinding(Model), m_size(Size), m_target(Target), m_sink(std::move(Sink))
{
}

void TFrameCaptureBinding::HandlePendingEvents()
{
    // The image is made at the first frame, once the memory check has passed, and kept.
    m_model.FillSnapshot(m_snapshot);
    if (RenderImage(m_snapshot, m_target, m_renderer, m_frame))
        throw EOutOfMemory();
    m_sink(m_frame);
}
