// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_static_scene.h"

#include "chart_geometry.h"
#include "chart_series_scene.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

QColor WithAlpha(QColor Color, int Alpha)
{
    Color.setAlpha(Alpha);
    return Color;
}

void AddClippedLine(std::vector<QLineF>& Lines, QLineF Line, const QRectF& Clip)
{
    if (ClipLine(Line, Clip))
        Lines.push_back(Line);
}

// Where the axes and their ticks may go: the plot area and a tick's length round it.
QRectF AxesClip(const TChartLayout& L)
{
    const double Reach = L.TickLength + 1;
    return L.Plot.adjusted(-Reach, -Reach, Reach, Reach);
}

// Places a label of Size whose nearest side lies Gap from Anchor in direction Out.
QRectF LabelBox(const QPointF& Anchor, const QPointF& Out, double Gap, const QSizeF& Size)
{
    const double Reach =
        Gap + std::abs(Out.x()) * Size.width() / 2 + std::abs(Out.y()) * Size.height() / 2;
    const QPointF Centre = Anchor + Out * Reach;
    return {Centre - QPointF(Size.width(), Size.height()) / 2, Size};
}

// The box's outline on screen: the convex hull of its corners.
std::vector<QPointF> Outline(const TChartLayout& L)
{
    std::vector<QPointF> P;
    for (const double X : {0.0, L.Box.Width})
        for (const double Y : {0.0, L.Box.Height})
            for (const double Z : {0.0, L.Box.Depth})
                P.push_back(L.Projection.Map(X, Y, Z));
    return ConvexHull(std::move(P));
}

// Adds a tick at Anchor pointing Out, and its label unless the label would leave the
// chart, cover the title or the legend or another label, reach into Reserved, or the tick is
// cut off. Where the outline bulges past the edge (seen in perspective), the label moves out
// further.
void AddTick(const TChartLayout& L, const QFontMetricsF& Metrics, const std::vector<QPointF>& Hull,
             const QPointF& Anchor, const QPointF& Out, const QString& Text, TStaticScene& Scene,
             const QRectF& Reserved = {})
{
    const QRectF Clip = AxesClip(L);
    if (!Clip.contains(Anchor))
        return;
    AddClippedLine(Scene.Axes, QLineF(Anchor, Anchor + Out * L.TickLength), Clip);
    const QSizeF Size(Metrics.horizontalAdvance(Text) + 2, Metrics.height());
    double Gap = L.TickLength + L.LabelGap;
    QRectF Box = LabelBox(Anchor, Out, Gap, Size);
    // Moved out half a line at a time, at most two lines: farther it would not read as
    // the tick's.
    for (int Step = 0; Overlaps(Box, Hull); ++Step) {
        if (Step == 4)
            return;
        Gap += Metrics.height() / 2;
        Box = LabelBox(Anchor, Out, Gap, Size);
    }
    if (!L.Target.contains(Box) || Box.intersects(L.Title) || Box.intersects(L.Legend) ||
        Box.intersects(Reserved))
        return;
    for (const TSceneText& Other : Scene.Labels)
        if (Box.intersects(Other.Box))
            return;
    Scene.Labels.push_back({Box, Qt::AlignCenter, Text});
}

void AddWalls(const TChartLayout& L, const QPalette& Palette, const TChartSettings& Settings,
              TStaticScene& Scene)
{
    const TChartProjection& P = L.Projection;
    const double W = L.Box.Width, H = L.Box.Height, D = L.Box.Depth;
    const TBoxSides& S = L.Sides;
    const QColor Side = Palette.color(QPalette::Button).darker(104);
    const auto Add = [&](const QPolygonF& Corners, const QColor& Fill) {
        Scene.Walls.push_back({ClipPolygon(Corners, L.Clip), Fill});
    };
    Add({P.Map(0, 0, S.WallZ), P.Map(W, 0, S.WallZ), P.Map(W, H, S.WallZ), P.Map(0, H, S.WallZ)},
        Settings.BackWallClear ? QColor() : Settings.BackWallColor);
    if (D > 0) {
        Add({P.Map(S.WallX, 0, 0), P.Map(S.WallX, 0, D), P.Map(S.WallX, H, D),
             P.Map(S.WallX, H, 0)},
            Side);
        Add({P.Map(0, S.FloorY, 0), P.Map(W, S.FloorY, 0), P.Map(W, S.FloorY, D),
             P.Map(0, S.FloorY, D)},
            Side.darker(106));
    }
}

QPointF BoxCentre(const TChartLayout& L)
{
    return L.Projection.Map(L.Box.Width / 2, L.Box.Height / 2, L.Box.Depth / 2);
}

void AddLeftAxis(const TChartLayout& L, const QFontMetricsF& Metrics, const QLocale& Locale,
                 const std::vector<QPointF>& Hull, TStaticScene& Scene)
{
    const TChartProjection& P = L.Projection;
    const double W = L.Box.Width, H = L.Box.Height, D = L.Box.Depth;
    const TBoxSides& S = L.Sides;
    // Zoomed in with the box's edge out of view, the axis runs down the plot area's edge.
    const bool OnPlotEdge = L.LeftEdgeTicks.Count > 0;
    const TAxisTicks& Ticks = OnPlotEdge ? L.LeftEdgeTicks : L.LeftTicks;
    AddClippedLine(
        Scene.Axes,
        OnPlotEdge ? QLineF(L.Plot.topLeft(), L.Plot.bottomLeft())
                   : QLineF(P.Map(S.LeftAxisX, 0, S.LeftAxisZ), P.Map(S.LeftAxisX, H, S.LeftAxisZ)),
        AxesClip(L));
    for (int I = 0; I < Ticks.Count; ++I) {
        const double Value = Ticks.Value(I);
        const double Y = BoxY(L, Value);
        if (Y > 0 && Y < H) {
            AddClippedLine(Scene.Grid, QLineF(P.Map(0, Y, S.WallZ), P.Map(W, Y, S.WallZ)), L.Clip);
            if (D > 0)
                AddClippedLine(Scene.Grid, QLineF(P.Map(S.WallX, Y, 0), P.Map(S.WallX, Y, D)),
                               L.Clip);
        }
        // The edge is the outline's leftmost: the labels go left of it, level with their
        // ticks, as on a flat chart. Along the plot's edge they are level with the
        // box's edge, whose outline covers the whole plot area then.
        const QPointF OnEdge = P.Map(S.LeftAxisX, Y, S.LeftAxisZ);
        if (OnPlotEdge)
            AddTick(L, Metrics, {}, QPointF(L.Plot.left(), OnEdge.y()), QPointF(-1, 0),
                    TickLabel(Value, Ticks.Step, Locale), Scene);
        else
            AddTick(L, Metrics, Hull, OnEdge, QPointF(-1, 0), TickLabel(Value, Ticks.Step, Locale),
                    Scene);
    }
}

// The column the vertical scale's labels take, from the highest to the lowest: seen from a
// side, the floor's edge runs into the depth, and a label of the bottom axis between two of
// the vertical scale's would read as one of them.
QRectF LeftLabelColumn(const TStaticScene& Scene)
{
    QRectF Column;
    for (const TSceneText& Label : Scene.Labels)
        Column = Column.united(Label.Box);
    return Column;
}

void AddBottomAxis(const TChartLayout& L, const QFontMetricsF& Metrics, const QLocale& Locale,
                   const std::vector<QPointF>& Hull, TStaticScene& Scene)
{
    const QRectF LeftLabels = LeftLabelColumn(Scene);
    const TChartProjection& P = L.Projection;
    const double W = L.Box.Width, H = L.Box.Height, D = L.Box.Depth;
    const TBoxSides& S = L.Sides;
    const QLineF Edge(P.Map(0, S.FloorY, S.BottomAxisZ), P.Map(W, S.FloorY, S.BottomAxisZ));
    // Zoomed in with the floor's edge below the view, the axis runs along the plot's
    // bottom edge.
    const bool OnPlotEdge = L.BottomEdgeTicks.Count > 0;
    const TAxisTicks& Ticks = OnPlotEdge ? L.BottomEdgeTicks : L.BottomTicks;
    AddClippedLine(Scene.Axes,
                   OnPlotEdge ? QLineF(L.Plot.bottomLeft(), L.Plot.bottomRight()) : Edge,
                   AxesClip(L));
    // Square to the edge and away from the box: seen turned, the edge slants.
    const QPointF Out = Outward(Edge, BoxCentre(L), QPointF(0, 1));
    for (int I = 0; I < Ticks.Count; ++I) {
        const double Value = Ticks.Value(I);
        const double X = BoxX(L, Value);
        if (X > 0 && X < W) {
            AddClippedLine(Scene.Grid, QLineF(P.Map(X, 0, S.WallZ), P.Map(X, H, S.WallZ)), L.Clip);
            if (D > 0)
                AddClippedLine(Scene.Grid, QLineF(P.Map(X, S.FloorY, 0), P.Map(X, S.FloorY, D)),
                               L.Clip);
        }
        const QPointF OnEdge = P.Map(X, S.FloorY, S.BottomAxisZ);
        if (OnPlotEdge)
            AddTick(L, Metrics, {}, QPointF(OnEdge.x(), L.Plot.bottom()), QPointF(0, 1),
                    TickLabel(Value, Ticks.Step, Locale), Scene, LeftLabels);
        else
            AddTick(L, Metrics, Hull, OnEdge, Out, TickLabel(Value, Ticks.Step, Locale), Scene,
                    LeftLabels);
    }
}

void AddLegend(const TChartLayout& L, const QFontMetricsF& Metrics, const QPalette& Palette,
               const TDataSummary& Data, TStaticScene& Scene)
{
    if (L.Legend.isEmpty())
        return;
    Scene.LegendFrame = L.Legend;
    Scene.LegendFill = Palette.color(QPalette::Base);
    Scene.LegendEdge = Palette.color(QPalette::Dark);
    Scene.LegendShadow = WithAlpha(Palette.color(QPalette::Shadow), 70);
    const double Line = Metrics.height();
    const double Pad = std::round(Line * 0.3);
    const double Swatch = std::round(Line * 1.6);
    const double TextLeft = L.Legend.left() + 2 * Pad + Swatch;
    const double TextWidth = L.Legend.right() - Pad - TextLeft;
    const int Rows = L.LegendRows + (L.LegendHidden > 0 ? 1 : 0);
    for (int I = 0; I < Rows; ++I) {
        const double Top = L.Legend.top() + Pad + I * L.LegendRowHeight;
        QString Text;
        if (I < L.LegendRows) {
            const TLegendItem& Item = Data.Legend[std::size_t(I)];
            Text = Item.Title.isEmpty() ? DefaultSeriesTitle(I) : Item.Title;
            const double Height = std::max(3.0, std::round(Line * 0.4));
            const QRectF Box(L.Legend.left() + Pad, Top + (L.LegendRowHeight - Height) / 2, Swatch,
                             Height);
            Scene.Swatches.push_back({Box, BandFill(Item.Color), BandStroke(Item.Color)});
        } else {
            Text = MoreSeriesText(L.LegendHidden);
        }
        Scene.LegendTexts.push_back({QRectF(TextLeft, Top, TextWidth, L.LegendRowHeight),
                                     Qt::AlignLeft | Qt::AlignVCenter,
                                     Metrics.elidedText(Text, Qt::ElideRight, TextWidth)});
    }
}

} // namespace

void BuildStaticScene(const QRectF& Target, const QFont& Font, const QPalette& Palette,
                      const QLocale& Locale, const TChartSettings& Settings,
                      const TDataSummary& Data, TStaticScene& Scene)
{
    Scene = TStaticScene();
    Scene.Layout = ComputeLayout(Target, Font, Locale, Settings, Data);
    Scene.Font = Font;
    const QFontMetricsF Metrics(Font);
    Scene.Background = Palette.color(QPalette::Window);
    Scene.Text = Palette.color(QPalette::WindowText);
    Scene.WallEdge = Palette.color(QPalette::Dark);
    Scene.GridColor = WithAlpha(Palette.color(QPalette::Mid), 110);
    Scene.AxisColor = Palette.color(QPalette::WindowText);
    AddWalls(Scene.Layout, Palette, Settings, Scene);
    // Labels keep off the box's outline.
    const std::vector<QPointF> Hull = Outline(Scene.Layout);
    AddLeftAxis(Scene.Layout, Metrics, Locale, Hull, Scene);
    AddBottomAxis(Scene.Layout, Metrics, Locale, Hull, Scene);
    if (!Scene.Layout.Title.isEmpty())
        Scene.Labels.push_back(
            {Scene.Layout.Title, Qt::AlignCenter,
             Metrics.elidedText(Settings.TitleText, Qt::ElideRight, Scene.Layout.Title.width())});
    AddLegend(Scene.Layout, Metrics, Palette, Data, Scene);
}
