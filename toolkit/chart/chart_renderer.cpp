#include "chart_renderer.h"

#include "chart_painter.h"

#include <QPaintEngine>
#include <QPainter>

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
        BuildSeriesScene(Snapshot.Series, m_summary, m_static.Layout, m_series);
        ++m_seriesRevision;
        m_dataRevision = Snapshot.DataRevision;
        m_dataValid = true;
    }
}

QRectF TChartRenderer::PlotArea(const QRectF& Target, const TChartSnapshot& Snapshot) const
{
    const bool DataCurrent = m_dataValid && Snapshot.DataRevision == m_dataRevision;
    if (DataCurrent && m_staticValid && Target == m_target && Snapshot.Settings == m_settings &&
        Snapshot.Font == m_font && Snapshot.Locale == m_locale)
        return m_static.Layout.Plot;
    return ComputeLayout(Target, Snapshot.Font, Snapshot.Locale, Snapshot.Settings,
                         DataCurrent ? m_summary : SummarizeData(Snapshot.Series))
        .Plot;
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
    if (Device.type() > QTransform::TxScale || Device.m22() != Scale || Scale <= 0 ||
        Painter.paintEngine() == nullptr || Painter.paintEngine()->type() != QPaintEngine::Raster)
        return false;

    // The target in device pixels, rounded outward: at a fractional scale or offset its
    // edges cut pixels, which are composed whole here; the clip Render set keeps only
    // their share, as it does for QPainter's own drawing.
    const QRect Pixels = Device.mapRect(Target).toAlignedRect();
    if (Pixels.isEmpty())
        return true;
    // From the chart's coordinates to the image's pixels.
    const QTransform ToImage = Device * QTransform::fromTranslate(-Pixels.left(), -Pixels.top());
    if (m_layerRevision != m_staticRevision || m_layerTransform != ToImage ||
        m_layer.size() != Pixels.size()) {
        if (m_layer.size() != Pixels.size())
            m_layer = QImage(Pixels.size(), QImage::Format_ARGB32_Premultiplied);
        // Drawn as on a device of this pixel ratio, so text is hinted as QPainter would
        // hint it on the target.
        m_layer.setDevicePixelRatio(Scale);
        m_layer.fill(Qt::transparent);
        QPainter LayerPainter(&m_layer);
        LayerPainter.setTransform(ToImage * QTransform::fromScale(1 / Scale, 1 / Scale));
        PaintStaticScene(LayerPainter, m_static);
        m_layerRevision = m_staticRevision;
        m_layerTransform = ToImage;
        ++m_layerBuilds;
    }
    if (m_frame.size() != Pixels.size() || m_frameLayerBuild != m_layerBuilds ||
        m_frameSeriesRevision != m_seriesRevision) {
        if (m_frame.size() != Pixels.size())
            m_frame = QImage(Pixels.size(), QImage::Format_ARGB32_Premultiplied);
        std::memcpy(m_frame.bits(), m_layer.constBits(), std::size_t(m_layer.sizeInBytes()));
        m_rasterizer.Paint(m_frame, m_series, ToImage.inverted().map(QPointF(0, 0)), Scale);
        m_frameLayerBuild = m_layerBuilds;
        m_frameSeriesRevision = m_seriesRevision;
    }
    // The frame is in device pixels: undo the device's scale (and any transform) so it is
    // copied pixel for pixel, not resampled. A fractional scale would otherwise take
    // Qt's scaled image drawing, slower and blurred.
    Painter.resetTransform();
    Painter.setWorldTransform(Painter.deviceTransform().inverted());
    Painter.drawImage(QPointF(Pixels.topLeft()), m_frame);
    return true;
}
