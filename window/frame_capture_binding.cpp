#include "frame_capture_binding.h"

#include "available_memory.h"
#include "tchart.h"
#include "tlineseries.h"

#include <QPainter>
#include <QString>

#include <utility>

TFrameCaptureBinding::TFrameCaptureBinding(TChart& Chart, std::int32_t Size, double PixelRatio,
                                           TFrameSink Sink)
    : m_chart(Chart), m_size(Size), m_pixelRatio(PixelRatio), m_sink(std::move(Sink))
{
}

void TFrameCaptureBinding::EmptySeriesList()
{
    m_chart.SeriesList().Clear();
}

void TFrameCaptureBinding::AddLineSeries()
{
    m_chart.CreateLineSeries()->SetParentChart(&m_chart);
}

void TFrameCaptureBinding::AppendValue(std::int32_t Position, double Value, std::string_view Label,
                                       TColor Color)
{
    m_chart.SeriesList()[Position]->AddY(
        Value,
        Label.empty() ? QString()
                      : QString::fromUtf8(Label.data(), static_cast<qsizetype>(Label.size())),
        Color);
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

TStorageCost TFrameCaptureBinding::StorageCost() const
{
    return {TLineSeries::BytesPerSeries(), TLineSeries::BytesPerPoint()};
}

std::uint64_t TFrameCaptureBinding::AvailableMemory() const
{
    return AvailableProcessMemory();
}
