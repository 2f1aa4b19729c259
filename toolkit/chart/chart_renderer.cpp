#include "chart_renderer.h"

#include "chart_painter.h"

#include <QPaintEngine>
#include <QPainter>

#include <cmath>
#include <cstring>

namespace {

// Whether two summaries give the same walls, axes and legend: the values themselves
// only matter to an axis that scales itself.
bool SameStaticInputs(const TDataSummary& A, const TDataSummary& B, const TAxisSettings& Axis)
{
    if (A.SeriesCount != B.SeriesCount || A.MaxPointCount != B.MaxPointCount ||
        A.Legend != B.Legend)
        return false;
    if (!Axis.AutoMinimum() && !Axis.AutoMaximum())
        return true;
    return A.HasValues == B.HasValues && A.MinimumY == B.MinimumY && A.MaximumY == B.MaximumY;
}

bool IsWhole(double Value)
{
    return std::abs(Value - std::round(Value)) < 1e-6;
}

} // namespace

void TChartRenderer::Update(const QRectF& Target, const TChartSnapshot& Snapshot)
{
    if (Target != m_target) {
        m_target = Target;
        m_staticValid = false;
    }
    if (Snapshot.Settings != m_settings || Snapshot.Font != m_font ||
        Snapshot.Palette != m_palette || Snapshot.Locale != m_locale) {
        m_settings = Snapshot.Settings;
        m_font = Snapshot.Font;
        m_palette = Snapshot.Palette;
        m_locale = Snapshot.Locale;
        m_staticValid = false;
    }
    if (Snapshot.DataRevision != m_dataRevision)
        m_dataValid = false;
    if (!m_dataValid) {
        SummarizeData(Snapshot.Series, m_fresh);
        if (!SameStaticInputs(m_fresh, m_summary, m_settings.LeftAxis))
            m_staticValid = false;
        std::swap(m_fresh, m_summary);
    }
    if (!m_staticValid) {
        BuildStaticScene(Target, m_font, m_palette, m_locale, m_settings, m_summary, m_static);
        ++m_staticRevision;
        m_staticValid = true;
        m_dataValid = false;
    }
    if (!m_dataValid) {
        BuildSeriesScene(Snapshot.Series, m_static.Layout, m_series);
        ++m_seriesRevision;
        m_dataRevision = Snapshot.DataRevision;
        m_dataValid = true;
    }
}

void TChartRenderer::Render(QPainter& Painter, const QRectF& Target, const TChartSnapshot& Snapshot)
{
    Update(Target, Snapshot);
    const TPainterSave Save(Painter);
    Painter.setClipRect(Target, Qt::IntersectClip);
    if (PaintThroughImage(Painter, Target))
        return;
    PaintStaticScene(Painter, m_static);
    PaintSeriesScene(Painter, m_series);
}

bool TChartRenderer::PaintThroughImage(QPainter& Painter, const QRectF& Target)
{
    const QTransform Device = Painter.deviceTransform();
    const double Scale = Device.m11();
    const QPointF Origin = Device.map(Target.topLeft());
    if (Device.type() > QTransform::TxScale || Device.m22() != Scale || Scale <= 0 ||
        !IsWhole(Origin.x()) || !IsWhole(Origin.y()) || !IsWhole(Target.width() * Scale) ||
        !IsWhole(Target.height() * Scale) || Painter.paintEngine() == nullptr ||
        Painter.paintEngine()->type() != QPaintEngine::Raster)
        return false;

    const QSize Pixels(int(std::round(Target.width() * Scale)),
                       int(std::round(Target.height() * Scale)));
    if (m_layerRevision != m_staticRevision || m_layerScale != Scale || m_layer.size() != Pixels) {
        if (m_layer.size() != Pixels)
            m_layer = QImage(Pixels, QImage::Format_ARGB32_Premultiplied);
        m_layer.setDevicePixelRatio(Scale);
        m_layer.fill(Qt::transparent);
        QPainter LayerPainter(&m_layer);
        LayerPainter.translate(-Target.topLeft());
        PaintStaticScene(LayerPainter, m_static);
        m_layerRevision = m_staticRevision;
        m_layerScale = Scale;
        ++m_layerBuilds;
    }
    if (m_frame.size() != Pixels || m_frameLayerBuild != m_layerBuilds ||
        m_frameSeriesRevision != m_seriesRevision) {
        if (m_frame.size() != Pixels)
            m_frame = QImage(Pixels, QImage::Format_ARGB32_Premultiplied);
        std::memcpy(m_frame.bits(), m_layer.constBits(), std::size_t(m_layer.sizeInBytes()));
        m_rasterizer.Paint(m_frame, m_series, Target.topLeft(), Scale);
        m_frame.setDevicePixelRatio(Scale);
        m_frameLayerBuild = m_layerBuilds;
        m_frameSeriesRevision = m_seriesRevision;
    }
    Painter.drawImage(Target.topLeft(), m_frame);
    return true;
}
