// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_capture_binding.h"

#include "tchart.h"

#include <QPainter>

#include <utility>

TFrameCaptureBinding::TFrameCaptureBinding(TChart& Chart, std::int32_t Size, double PixelRatio,
                                           TFrameSink Sink)
    : TChartSeriesOps(Chart), m_size(Size), m_pixelRatio(PixelRatio), m_sink(std::move(Sink))
{
}

void TFrameCaptureBinding::HandlePendingEvents()
{
    // Allocated at the first frame, once the memory check has passed.
    if (m_frame.isNull()) {
        m_frame = QImage(m_chart.size() * m_pixelRatio, QImage::Format_ARGB32_Premultiplied);
        if (m_frame.isNull())
            throw EOutOfMemory();
        m_frame.setDevicePixelRatio(m_pixelRatio);
    }
    {
        // The same drawing as the widget's paint, and no focus mark: nobody focuses this one.
        QPainter Painter(&m_frame);
        m_chart.Render(Painter, QRectF(QPointF(), QSizeF(m_chart.size())));
    }
    m_sink(m_frame);
}
