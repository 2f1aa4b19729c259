// SPDX-License-Identifier: GPL-3.0-or-later
// Draws chart snapshots and keeps what that needs between paints: the data summary, the
// scene, and an image of the parts that do not move with the data (walls, axes, title,
// legend), keyed by their inputs, the target size and the device scale. Each part is
// rebuilt only when the snapshot it comes from differs from the last one drawn.
//
// The render library draws a chart from a snapshot of its model (toolkit/chartmodel/) and
// needs Qt Gui, not Qt Widgets: the widget paints with it, and so does every output.
// Files of this folder, in the order a frame flows through them:
//   chart_renderer        the renderer (this header): rebuilds only what changed.
//   chart_colours         the colours of each look, kept to a contrast, and the viridis map.
//   chart_scale           picks the axis ticks.
//   chart_projection      maps the 3-D box to the target.
//   chart_layout          places title, legend and plot.
//   chart_geometry        plane geometry the layout, the scenes and the pick share.
//   chart_scene, chart_static_scene, chart_series_scene  everything drawn, as plain geometry.
//   chart_painter         draws that geometry with QPainter.
//   chart_raster          draws the series bands straight into an image's pixels.
//   chart_pick            the drawn point under a position, and how it is read out.
//   chart_point_text      a point told in the chart's terms (readout, cursor, summary).
//   chart_cursor          the keyboard's cursor over the points: its moves and what it says.
//   chart_summary         the chart at a glance, in one sentence.
//   chart_values          the values drawn, as a table for the values window.
//   chart_picture         the chart as a picture of a target: an image, a PNG, SVG or PDF.
//   svg_module            the SVG generator's module (svg_generator, gaussbell-svg), loaded
//                         at the first SVG picture: Qt Svg only there.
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
#include <optional>
#include <span>

class QPainter;

// What the chart stands on: the palette's window colour, or nothing, for a picture in a format
// that keeps transparency: there everything but the background is drawn over what the target
// holds.
enum class TChartBackground { Window, None };

// A point of the drawing, and the plot area the drawing is cut to.
struct TPlacedPoint {
    QPointF At;
    QRectF Plot;
};

class TChartRenderer {
public:
    // Draws Snapshot into Target of Painter's device, on Background.
    void Render(QPainter& Painter, const QRectF& Target, const TChartSnapshot& Snapshot,
                TChartBackground Background = TChartBackground::Window);
    // Where the 3-D box of Snapshot in Target goes at zoom 100: the layout of the last
    // paint when that was of the same, else worked out afresh.
    [[nodiscard]] QRectF PlotArea(const QRectF& Target, const TChartSnapshot& Snapshot) const;

    // Whether the last drawing was into Target of a snapshot of DataRevision: then Pick
    // reads what it laid out.
    [[nodiscard]] bool Shows(const QRectF& Target, std::uint64_t DataRevision) const
    {
        return m_scenes.StaticValid && m_scenes.SeriesValid && Target == m_scenes.Target &&
               DataRevision == m_scenes.DataRevision;
    }
    // The drawn point under At, on the bands of the last drawing; Series is what that
    // drew.
    [[nodiscard]] TPickedPoint Pick(const QPointF& At,
                                    std::span<const TSeriesSnapshot> Series) const
    {
        return PickPoint(m_scenes.Series, m_scenes.Static.Layout, Series, At);
    }
    // Where point Index of the series at Position is drawn in the last drawing, whose series
    // Series are; none where it has no finite value or lies outside the plot area.
    [[nodiscard]] std::optional<QPointF> Drawn(std::span<const TSeriesSnapshot> Series,
                                               int Position, int Index) const;
    // The same wherever the point lies, in the plot area or beyond it (zoomed in, out of
    // view), with the plot area it is cut to; none where it has no finite value.
    [[nodiscard]] std::optional<TPlacedPoint> Placed(std::span<const TSeriesSnapshot> Series,
                                                     int Position, int Index) const;
    // The colours the last drawing was made in: its look's, on its palette.
    [[nodiscard]] const TSceneColours& Colours() const { return m_scenes.Static.Colours; }
    // The colours the last drawing gave point Index of the series at Position (by height, its
    // height's), a point Drawn finds; Series are what that drawing drew.
    [[nodiscard]] TLineColours DrawnColours(std::span<const TSeriesSnapshot> Series, int Position,
                                            int Index) const;

private:
    // Brings the scenes up to Snapshot in Target on Background, and marks the pixels of a
    // rebuilt one stale.
    void Update(const QRectF& Target, const TChartSnapshot& Snapshot, TChartBackground Background);
    // Composes the frame in an image (cached static parts, then the series drawn straight
    // into its pixels) and draws that, when the painter is a raster one that maps Target
    // without turning, shearing or stretching it one way only; false if it cannot.
    bool PaintThroughImage(QPainter& Painter, const QRectF& Target);

    // The scenes and what they were built from: the static one from the target, the look
    // and the summary; the series one from those and the data's revision.
    struct TScenes {
        QRectF Target;
        TChartSettings Settings;
        QFont Font;
        QPalette Palette;
        QLocale Locale;
        bool HighContrast = false;
        TChartBackground Background = TChartBackground::Window;
        TDataSummary Summary;
        TDataSummary Fresh; // the summary just taken, before it is compared
        std::uint64_t DataRevision = 0;
        bool StaticValid = false;
        bool SeriesValid = false;
        TStaticScene Static;
        TSeriesScene Series;
    } m_scenes;

    // The scenes in device pixels, for the transform to those pixels: the static parts
    // in Layer, and Frame, the layer with the series on it. Stale once the scene they
    // show is rebuilt.
    struct TPixels {
        QTransform Transform; // from the chart's coordinates to the images' pixels
        QImage Layer;
        QImage Frame;
        bool LayerStale = true;
        bool FrameStale = true;
        TSeriesRasterizer Rasterizer;
    } m_pixels;
};
