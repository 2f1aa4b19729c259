// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_static_scene.h"

#include "chart_geometry.h"
#include "chart_series_scene.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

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
// chart, cover the title, the legend, the colour scale or another label, reach into Reserved,
// or the tick is cut off. Where the outline bulges past the edge (seen in perspective), the label
// moves out further.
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
    // A label is moved out half a line at a time, two lines at most: farther out it would no longer
    // read as the tick's.
    for (int Step = 0; Overlaps(Box, Hull); ++Step) {
        if (Step == 4)
            return;
        Gap += Metrics.height() / 2;
        Box = LabelBox(Anchor, Out, Gap, Size);
    }
    if (!L.Target.contains(Box) || Box.intersects(L.Title) || Box.intersects(L.Legend) ||
        Box.intersects(L.ColourBar) || Box.intersects(Reserved))
        return;
    for (const TSceneText& Other : Scene.Labels)
        if (Box.intersects(Other.Box))
            return;
    Scene.Labels.push_back({Box, Qt::AlignCenter, Text});
}

void AddWalls(const TChartLayout& L, TStaticScene& Scene)
{
    const TChartProjection& P = L.Projection;
    const double W = L.Box.Width, H = L.Box.Height, D = L.Box.Depth;
    const TBoxSides& S = L.Sides;
    const TSceneColours& C = Scene.Colours;
    const auto Add = [&](const QPolygonF& Corners, const QColor& Fill) {
        Scene.Walls.push_back({ClipPolygon(Corners, L.Clip), Fill});
    };
    Add({P.Map(0, 0, S.WallZ), P.Map(W, 0, S.WallZ), P.Map(W, H, S.WallZ), P.Map(0, H, S.WallZ)},
        C.BackWall);
    if (D > 0) {
        Add({P.Map(S.WallX, 0, 0), P.Map(S.WallX, 0, D), P.Map(S.WallX, H, D),
             P.Map(S.WallX, H, 0)},
            C.SideWall);
        Add({P.Map(0, S.FloorY, 0), P.Map(W, S.FloorY, 0), P.Map(W, S.FloorY, D),
             P.Map(0, S.FloorY, D)},
            C.Floor);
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

// The column the labels from First on take, from the highest to the lowest: the vertical
// scale's. Seen from a side, the floor's edges run into the depth or across it, and a label of
// another axis between two of the vertical scale's would read as one of them.
QRectF LabelColumn(const TStaticScene& Scene, std::size_t First)
{
    QRectF Column;
    for (std::size_t I = First; I < Scene.Labels.size(); ++I)
        Column = Column.united(Scene.Labels[I].Box);
    return Column;
}

// LeftLabels is the vertical scale's column, which its labels keep out of.
void AddBottomAxis(const TChartLayout& L, const QFontMetricsF& Metrics, const QLocale& Locale,
                   const std::vector<QPointF>& Hull, const QRectF& LeftLabels, TStaticScene& Scene)
{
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

// With the depth's scale: its line along the floor's near edge along Z, ticks with the series'
// numbers, and grid lines across the floor and up the side wall at each.
void AddDepthAxis(const TChartLayout& L, const QFontMetricsF& Metrics, const QLocale& Locale,
                  const std::vector<QPointF>& Hull, const QRectF& LeftLabels, TStaticScene& Scene)
{
    if (L.DepthTicks.Count == 0)
        return;
    const TChartProjection& P = L.Projection;
    const double W = L.Box.Width, H = L.Box.Height, D = L.Box.Depth;
    const TBoxSides& S = L.Sides;
    const QLineF Edge(P.Map(S.DepthAxisX, S.FloorY, 0), P.Map(S.DepthAxisX, S.FloorY, D));
    AddClippedLine(Scene.Axes, Edge, AxesClip(L));
    // Square to the edge and away from the box, as the bottom axis's.
    const QPointF Out = Outward(Edge, BoxCentre(L), QPointF(1, 0));
    const TAxisTicks& Ticks = L.DepthTicks;
    for (int I = 0; I < Ticks.Count; ++I) {
        const double Value = Ticks.Value(I);
        const double Z = BoxZ(L, Value);
        if (Z > 0 && Z < D) {
            AddClippedLine(Scene.Grid, QLineF(P.Map(0, S.FloorY, Z), P.Map(W, S.FloorY, Z)),
                           L.Clip);
            AddClippedLine(Scene.Grid, QLineF(P.Map(S.WallX, 0, Z), P.Map(S.WallX, H, Z)), L.Clip);
        }
        AddTick(L, Metrics, Hull, P.Map(S.DepthAxisX, S.FloorY, Z), Out,
                TickLabel(Value, Ticks.Step, Locale), Scene, LeftLabels);
    }
}

// In the look by height, the colour scale: the map's colours up its bar, bottom to top, with
// the vertical axis's ticks on its right.
void AddColourScale(const TChartLayout& L, const QFontMetricsF& Metrics, const QLocale& Locale,
                    TStaticScene& Scene)
{
    if (L.ColourBar.isEmpty())
        return;
    Scene.ColourBar = L.ColourBar;
    Scene.ColourBarEdge = Scene.Colours.Axis;
    const TAxisTicks& Ticks = L.ColourTicks;
    const double Span = Ticks.Maximum - Ticks.Minimum;
    for (int I = 0; I < Ticks.Count; ++I) {
        const double Value = Ticks.Value(I);
        const double Y =
            L.ColourBar.bottom() - (Value - Ticks.Minimum) / Span * L.ColourBar.height();
        const QPointF Anchor(L.ColourBar.right(), Y);
        Scene.Axes.push_back(QLineF(Anchor, Anchor + QPointF(L.TickLength, 0)));
        const QString Text = TickLabel(Value, Ticks.Step, Locale);
        const QSizeF Size(Metrics.horizontalAdvance(Text) + 2, Metrics.height());
        const QRectF Box = LabelBox(Anchor, QPointF(1, 0), L.TickLength + L.LabelGap, Size);
        if (L.Target.contains(Box))
            Scene.Labels.push_back({Box, Qt::AlignCenter, Text});
    }
}

void AddLegend(const TChartLayout& L, const QFontMetricsF& Metrics, TStaticScene& Scene)
{
    if (L.Legend.isEmpty())
        return;
    const TSceneColours& C = Scene.Colours;
    Scene.LegendFrame = L.Legend;
    Scene.LegendFill = C.LegendFill;
    Scene.LegendEdge = C.LegendEdge;
    Scene.LegendShadow = C.LegendShadow;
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
            const TLegendItem& Item = L.LegendItems[std::size_t(I)];
            Text = Item.Title.isEmpty() ? DefaultSeriesTitle(I) : Item.Title;
            const double Height = std::max(3.0, std::round(Line * 0.4));
            const QRectF Box(L.Legend.left() + Pad, Top + (L.LegendRowHeight - Height) / 2, Swatch,
                             Height);
            // A high-contrast face is the background: the swatch shows the line's ink.
            const TLineColours Line = C.Line(Item.Color);
            Scene.Swatches.push_back(
                {Box, C.Look == TColourLook::HighContrast ? Line.Stroke : Line.Fill, Line.Stroke});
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
                      bool HighContrast, const QLocale& Locale, const TChartSettings& Settings,
                      const TDataSummary& Data, TStaticScene& Scene)
{
    Scene = TStaticScene();
    Scene.Layout = ComputeLayout(Target, Font, Locale, Settings, Data);
    Scene.Font = Font;
    const QFontMetricsF Metrics(Font);
    Scene.Colours = ChooseColours(Palette, HighContrast, Settings);
    const TSceneColours& C = Scene.Colours;
    Scene.Background = C.Background;
    Scene.Text = C.Text;
    Scene.WallEdge = C.WallEdge;
    Scene.GridColor = C.Grid;
    Scene.AxisColor = C.Axis;
    AddWalls(Scene.Layout, Scene);
    // Labels keep off the box's outline.
    const std::vector<QPointF> Hull = Outline(Scene.Layout);
    // The colour scale's labels first: the axes' labels keep off them.
    AddColourScale(Scene.Layout, Metrics, Locale, Scene);
    const std::size_t LeftFirst = Scene.Labels.size();
    AddLeftAxis(Scene.Layout, Metrics, Locale, Hull, Scene);
    // The other axes' labels keep out of the vertical scale's column.
    const QRectF LeftLabels = LabelColumn(Scene, LeftFirst);
    AddBottomAxis(Scene.Layout, Metrics, Locale, Hull, LeftLabels, Scene);
    AddDepthAxis(Scene.Layout, Metrics, Locale, Hull, LeftLabels, Scene);
    if (!Scene.Layout.Title.isEmpty())
        Scene.Labels.push_back(
            {Scene.Layout.Title, Qt::AlignCenter,
             Metrics.elidedText(Settings.TitleText, Qt::ElideRight, Scene.Layout.Title.width())});
    AddLegend(Scene.Layout, Metrics, Scene);
}
