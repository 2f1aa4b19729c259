// Draws chart snapshots and keeps what that needs between paints: the data summary, the
// scene, and an image of the parts that do not move with the data (walls, axes, title,
// legend), keyed by their inputs, the target size and the device scale. Each part is
// rebuilt only when the snapshot it comes from differs from the last one drawn.
#pragma once

#include "chart_pick.h"
#include "chart_raster.h"
#include "chart_scene.h"
#include "chart_snapshot.h"

#include <QFont>
#include <QImage>
#include <QLocale>
#include <QPalette>
#include <QRectF>
#include <QTransform>

#include <cstdint>
#include <span>

class QPainter;

class TChartRenderer {
public:
    // Draws Snapshot into Target of Painter's device.
    void Render(QPainter& Painter, const QRectF& Target, const TChartSnapshot& Snapshot);
    // Where the 3-D box of Snapshot in Target goes at zoom 100: the layout of the last
    // paint when that was of the same, else worked out afresh.
    [[nodiscard]] QRectF PlotArea(const QRectF& Target, const TChartSnapshot& Snapshot) const;

    // Whether the last drawing was into Target of a snapshot of DataRevision: then Pick
    // reads what it laid out.
    [[nodiscard]] bool Shows(const QRectF& Target, std::uint64_t DataRevision) const
    {
        return m_dataValid && m_staticValid && Target == m_target && DataRevision == m_dataRevision;
    }
    // The drawn point under At, on the bands of the last drawing; Series is what that
    // drew.
    [[nodiscard]] TPickedPoint Pick(const QPointF& At,
                                    std::span<const TSeriesSnapshot> Series) const
    {
        return PickPoint(m_series, m_static.Layout, Series, At);
    }

private:
    void Update(const QRectF& Target, const TChartSnapshot& Snapshot);
    // Composes the frame in an image (cached static parts, then the series drawn straight
    // into its pixels) and draws that, when the painter is a raster one that maps Target
    // without turning, shearing or stretching it one way only; false if it cannot.
    bool PaintThroughImage(QPainter& Painter, const QRectF& Target);

    // What the static scene was built from, besides the summary and the target.
    TChartSettings m_settings;
    QFont m_font;
    QPalette m_palette;
    QLocale m_locale;
    std::uint64_t m_dataRevision = 0; // of the snapshot the series scene was built from
    TDataSummary m_summary;
    TDataSummary m_fresh; // the summary just taken, before it is compared
    TStaticScene m_static;
    TSeriesScene m_series;
    QRectF m_target;
    bool m_dataValid = false;
    bool m_staticValid = false;
    std::uint64_t m_staticRevision = 0;
    std::uint64_t m_seriesRevision = 0;

    QImage m_layer; // the static parts in device pixels
    std::uint64_t m_layerRevision = 0;
    QTransform m_layerTransform; // from the chart's coordinates to m_layer's pixels
    std::uint64_t m_layerBuilds = 0;
    QImage m_frame; // the layer with the series on it
    std::uint64_t m_frameLayerBuild = 0;
    std::uint64_t m_frameSeriesRevision = 0;
    TSeriesRasterizer m_rasterizer;
};
