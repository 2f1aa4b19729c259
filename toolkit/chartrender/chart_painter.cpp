// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_painter.h"

#include <QFont>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

QPen HairPen(const QColor& Color, double Width = 1.0)
{
    // One pixel wide before the device scale: on the raster engine's fast path at scale 1,
    // and as thick on a high-density screen as on any other.
    return QPen(Color, Width);
}

// The look by height's colour scale: the map up the bar, framed.
void PaintColourBar(QPainter& Painter, const TStaticScene& Scene)
{
    QLinearGradient Map(Scene.ColourBar.bottomLeft(), Scene.ColourBar.topLeft());
    for (int I = 0; I < ViridisSize; ++I)
        Map.setColorAt(double(I) / (ViridisSize - 1), ViridisColour(I));
    Painter.setRenderHint(QPainter::Antialiasing, false);
    Painter.fillRect(Scene.ColourBar, Map);
    Painter.setPen(HairPen(Scene.ColourBarEdge));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(Scene.ColourBar);
}

// An SVG names the font for the viewer to find: a generic family after the chart's own has it
// draw sans-serif where the chart's family is missing, instead of its default serif.
QFont TextFont(const QPainter& Painter, const QFont& Font)
{
    const QPaintEngine* Engine = Painter.paintEngine();
    if (!Engine || Engine->type() != QPaintEngine::SVG)
        return Font;
    QFont WithFallback(Font);
    WithFallback.setFamily(Font.family() + QStringLiteral(", sans-serif"));
    return WithFallback;
}

void PaintTexts(QPainter& Painter, const std::vector<TSceneText>& Texts)
{
    for (const TSceneText& Text : Texts)
        Painter.drawText(Text.Box, int(Text.Alignment) | Qt::TextSingleLine, Text.Text);
}

} // namespace

TPainterSave::TPainterSave(QPainter& Painter) : m_painter(Painter)
{
    m_painter.save();
}

TPainterSave::~TPainterSave()
{
    m_painter.restore();
}

void PaintStaticScene(QPainter& Painter, const TStaticScene& Scene)
{
    const TPainterSave Save(Painter);
    Painter.setRenderHint(QPainter::Antialiasing, false);
    if (Scene.Background.isValid())
        Painter.fillRect(Scene.Layout.Target, Scene.Background);

    Painter.setRenderHint(QPainter::Antialiasing, true);
    Painter.setPen(HairPen(Scene.WallEdge));
    for (const TSceneWall& Wall : Scene.Walls) {
        Painter.setBrush(Wall.Fill.isValid() ? QBrush(Wall.Fill) : QBrush(Qt::NoBrush));
        Painter.drawPolygon(Wall.Corners);
    }
    Painter.setPen(HairPen(Scene.GridColor));
    Painter.drawLines(Scene.Grid.data(), int(Scene.Grid.size()));
    // Grid lines ran over the wall edges: draw the edges again on top.
    Painter.setPen(HairPen(Scene.WallEdge));
    Painter.setBrush(Qt::NoBrush);
    for (const TSceneWall& Wall : Scene.Walls)
        Painter.drawPolygon(Wall.Corners);
    Painter.setPen(HairPen(Scene.AxisColor));
    Painter.drawLines(Scene.Axes.data(), int(Scene.Axes.size()));

    Painter.setFont(TextFont(Painter, Scene.Font));
    Painter.setPen(Scene.Text);
    PaintTexts(Painter, Scene.Labels);

    if (!Scene.LegendFrame.isEmpty()) {
        Painter.setRenderHint(QPainter::Antialiasing, false);
        Painter.fillRect(Scene.LegendFrame.translated(2, 2), Scene.LegendShadow);
        Painter.setPen(HairPen(Scene.LegendEdge));
        Painter.setBrush(Scene.LegendFill);
        Painter.drawRect(Scene.LegendFrame);
        for (const TLegendSwatch& Swatch : Scene.Swatches) {
            Painter.setPen(HairPen(Swatch.Edge));
            Painter.setBrush(Swatch.Fill);
            Painter.drawRect(Swatch.Box);
        }
        Painter.setPen(Scene.Text);
        PaintTexts(Painter, Scene.LegendTexts);
    }
    if (!Scene.ColourBar.isEmpty())
        PaintColourBar(Painter, Scene);
}

namespace {

bool Inside(const TSceneBand& Band, const QRectF& Clip)
{
    const auto In = [&Clip](const QPointF& P) { return Clip.contains(P); };
    return std::all_of(Band.Front.begin(), Band.Front.end(), In) &&
           std::all_of(Band.Back.begin(), Band.Back.end(), In);
}

// A band reaching out of the clip, cut to it in its geometry: vector devices may ignore
// a painter's clip.
void PaintCutBand(QPainter& Painter, const TSceneBand& Band, const QRectF& Clip)
{
    QPainterPath Area;
    Area.addRect(Clip);
    if (Band.Front.size() > 1)
        Painter.fillPath(BandFace(Band).intersected(Area), Band.Fill);
    const auto Segment = [&](const QPointF& A, const QPointF& B) {
        QLineF Line(A, B);
        if (ClipLine(Line, Clip))
            Painter.drawLine(Line);
    };
    if (Band.Front.size() == 1)
        Segment(Band.Front[0], Band.Back[0]);
    for (std::size_t K = 0; K + 1 < Band.Front.size(); ++K)
        Segment(Band.Front[K], Band.Front[K + 1]);
}

// A band by height, a colour for each segment: its quads, then its line, segment by segment,
// cut to Clip when it is valid.
void PaintSegmentedBand(QPainter& Painter, const TSceneBand& Band, const QRectF& Clip, double Width)
{
    const std::vector<QPointF>& F = Band.Front;
    const std::vector<QPointF>& B = Band.Back;
    QPainterPath Area;
    Area.addRect(Clip);
    for (std::size_t K = 0; K + 1 < F.size(); ++K) {
        QPainterPath Quad;
        Quad.setFillRule(Qt::WindingFill);
        Quad.moveTo(F[K]);
        Quad.lineTo(F[K + 1]);
        Quad.lineTo(B[K + 1]);
        Quad.lineTo(B[K]);
        Quad.closeSubpath();
        Painter.fillPath(Clip.isValid() ? Quad.intersected(Area) : Quad,
                         QColor::fromRgb(Band.SegmentFills[K]));
    }
    for (std::size_t K = 0; K + 1 < F.size(); ++K) {
        QLineF Line(F[K], F[K + 1]);
        if (Clip.isValid() && !ClipLine(Line, Clip))
            continue;
        Painter.setPen(HairPen(QColor::fromRgb(Band.SegmentStrokes[K]), Width));
        Painter.drawLine(Line);
    }
}

} // namespace

void PaintSeriesScene(QPainter& Painter, const TSeriesScene& Scene)
{
    const TPainterSave Save(Painter);
    Painter.setRenderHint(QPainter::Antialiasing, true);
    Painter.setBrush(Qt::NoBrush);
    QRgb Stroke = 0;
    Painter.setPen(HairPen(QColor::fromRgba(Stroke), Scene.LineWidth));
    for (int I = 0; I < Scene.BandCount; ++I) {
        const TSceneBand& Band = Scene.Bands[std::size_t(I)];
        if (!Band.SegmentFills.empty()) {
            PaintSegmentedBand(Painter, Band, Scene.Clip, Scene.LineWidth);
            Stroke = 0; // the pen is a segment's now
            Painter.setPen(HairPen(QColor::fromRgba(Stroke), Scene.LineWidth));
            continue;
        }
        // Most bands share one colour: change the pen only when it differs.
        if (Band.Stroke.rgba() != Stroke) {
            Stroke = Band.Stroke.rgba();
            Painter.setPen(HairPen(Band.Stroke, Scene.LineWidth));
        }
        if (Scene.Clip.isValid() && !Inside(Band, Scene.Clip)) {
            PaintCutBand(Painter, Band, Scene.Clip);
            continue;
        }
        if (Band.Front.size() > 1)
            Painter.fillPath(BandFace(Band), Band.Fill);
        if (Band.Front.size() == 1)
            Painter.drawLine(Band.Front[0], Band.Back[0]);
        else
            Painter.drawPolyline(Band.Front.data(), int(Band.Front.size()));
    }
}
