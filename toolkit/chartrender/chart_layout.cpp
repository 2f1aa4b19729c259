// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_layout.h"

#include "chart_geometry.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLineF>

#include <algorithm>
#include <cmath>

namespace {

// Tick labels need this many line heights between them to stay readable.
constexpr double LeftTickSpacing = 1.8;
// Bottom labels get their own width plus this many line heights of air.
constexpr double BottomLabelAir = 1.2;
// The legend may take at most this share of the width.
constexpr double LegendMaxShare = 0.4;

struct TRange {
    double Minimum = 0;
    double Maximum = 1;
    bool Valid = false;
};

TRange LeftRange(const TAxisSettings& Axis, const TDataSummary& Data, int MaxTicks)
{
    TRange R{Axis.Minimum, Axis.Maximum, true};
    if (Axis.AutoMinimum() || Axis.AutoMaximum()) {
        if (!Data.HasValues)
            return Axis.AutoMinimum() && Axis.AutoMaximum() ? TRange{} : R;
        const TAxisRange Nice = NiceRange(Data.MinimumY, Data.MaximumY, MaxTicks);
        if (Axis.AutoMinimum())
            R.Minimum = Nice.Minimum;
        if (Axis.AutoMaximum())
            R.Maximum = Nice.Maximum;
    }
    // A reversed or empty fixed range still needs a box to draw in.
    if (!(R.Maximum > R.Minimum))
        R.Maximum = R.Minimum + 1;
    return R;
}

TRange BottomRange(const TDataSummary& Data)
{
    if (Data.MaxPointCount <= 0)
        return {};
    if (Data.MaxPointCount == 1)
        return {-1, 1, true};
    return {0, double(Data.MaxPointCount - 1), true};
}

double WidestLabel(const TAxisTicks& Ticks, const QFontMetricsF& Metrics, const QLocale& Locale)
{
    double Widest = 0;
    for (int I = 0; I < Ticks.Count; ++I)
        Widest = std::max(Widest,
                          Metrics.horizontalAdvance(TickLabel(Ticks.Value(I), Ticks.Step, Locale)));
    return Widest;
}

TChartProjection Project(const TBox3& Box, const QRectF& Plot, const TView3DSettings& View)
{
    const QPointF Pan = EffectivePan(Plot, View);
    // A strip is stretched to fill the plot area, as stored; a box of its own proportions keeps
    // them, or the square floor would be drawn as wide as the plot area and as deep as it is
    // high.
    const TChartProjection::TFit Fit =
        View.DepthScaled() ? TChartProjection::TFit::Proportional : TChartProjection::TFit::Fill;
    if (!View.View3D || View.Orthogonal)
        return TChartProjection::Oblique(Box, Plot, View.Zoom, Pan, Fit);
    return TChartProjection::Rotated(Box, Plot, View.Rotation, View.Elevation, View.Perspective,
                                     View.Zoom, Pan, Fit);
}

TBoxSides ChooseSides(const TBox3& Box, const TChartProjection& P)
{
    const double W = Box.Width, H = Box.Height, D = Box.Depth;
    TBoxSides S;
    S.WallX = P.EyeBeyond(0, W / 2) ? 0 : W;
    S.FloorY = P.EyeBeyond(1, H / 2) ? 0 : H;
    S.WallZ = P.EyeBeyond(2, D / 2) ? 0 : D;
    const double NearZ = D - S.WallZ;
    // The vertical edge farthest left at mid-height bounds the outline there. Seen in
    // perspective from a side, the near one of two edges in line stands out farther.
    double Left = INFINITY;
    for (const double X : {0.0, W})
        for (const double Z : {0.0, D}) {
            const double At = P.Map(X, H / 2, Z).x();
            if (At < Left - 1e-9) {
                Left = At;
                S.LeftAxisX = X;
                S.LeftAxisZ = Z;
            }
        }
    S.BottomAxisZ = NearZ;
    S.DepthAxisX = W - S.WallX;
    return S;
}

void PlaceBox(TChartLayout& Layout, const TView3DSettings& View)
{
    const double W = std::max(Layout.Plot.width(), 1.0), H = std::max(Layout.Plot.height(), 1.0);
    const double Share = View.Chart3DPercent / 100.0;
    Layout.DepthScaled = View.DepthScaled();
    Layout.Box = {W, H,
                  !View.View3D         ? 0.0
                  : Layout.DepthScaled ? Share * W
                                       : Share * std::min(W, H)};
    Layout.Projection = Project(Layout.Box, Layout.Plot, View);
    Layout.Sides = ChooseSides(Layout.Box, Layout.Projection);
    // One pixel of air is left, because the box's outline is drawn on the plot's edge, half a pen
    // outside.
    Layout.Clip = Layout.Plot.adjusted(-1, -1, 1, 1);
}

// A stretch of a line as fractions of the way along it; empty when First > Last.
struct TStretch {
    double First = 1;
    double Last = 0;
};

TPoint3 Between(const TPoint3& From, const TPoint3& To, double T)
{
    return {From.X + T * (To.X - From.X), From.Y + T * (To.Y - From.Y),
            From.Z + T * (To.Z - From.Z)};
}

// The stretch of the line From -> To (box coordinates) whose screen X (Axis 0) or Y
// (Axis 1) lies within [Low, High]. A projection keeps a line straight and its points in
// order, so the coordinate runs one way along it and halving finds the ends.
TStretch InView(const TChartProjection& P, const TPoint3& From, const TPoint3& To, int Axis,
                double Low, double High)
{
    const auto At = [&](double T) {
        const QPointF S = P.Map(Between(From, To, T));
        return Axis == 0 ? S.x() : S.y();
    };
    const double A = At(0), B = At(1);
    if (std::max(A, B) < Low || std::min(A, B) > High)
        return {};
    const bool Rising = B > A;
    const auto Reach = [&](double Bound) {
        double Before = 0, After = 1;
        // Fifty halvings leave less than a millionth of a pixel on any screen.
        for (int I = 0; I < 50; ++I) {
            const double Mid = (Before + After) / 2;
            if ((At(Mid) < Bound) == Rising)
                Before = Mid;
            else
                After = Mid;
        }
        return (Before + After) / 2;
    };
    TStretch S;
    S.First = (Rising ? A >= Low : A <= High) ? 0 : Reach(Rising ? Low : High);
    S.Last = (Rising ? B <= High : B >= Low) ? 1 : Reach(Rising ? High : Low);
    return S;
}

// Ticks for the part of Ticks' scale that the stretch In of an edge shows, Length
// pixels long, with Spacing pixels per label.
TAxisTicks TicksInView(const TAxisTicks& Ticks, const TStretch& In, double Length, double Spacing,
                       bool Integral)
{
    if (In.First >= In.Last)
        return {};
    const double Span = Ticks.Maximum - Ticks.Minimum;
    return ComputeTicks(Ticks.Minimum + In.First * Span, Ticks.Minimum + In.Last * Span,
                        int(Length / Spacing) + 1, Integral);
}

// The vertical axis's ticks along the plot area's left edge, when the part of the box's
// edge the axis runs up that is level with the plot area lies left of it.
TAxisTicks LeftEdgeTicks(const TChartLayout& L, double Line)
{
    const TChartProjection& P = L.Projection;
    const TPoint3 Foot{L.Sides.LeftAxisX, 0, L.Sides.LeftAxisZ};
    const TPoint3 Head{L.Sides.LeftAxisX, L.Box.Height, L.Sides.LeftAxisZ};
    const TStretch In = InView(P, Foot, Head, 1, L.Plot.top(), L.Plot.bottom());
    if (In.First >= In.Last)
        return {};
    const QPointF First = P.Map(Between(Foot, Head, In.First));
    const QPointF Last = P.Map(Between(Foot, Head, In.Last));
    if (std::max(First.x(), Last.x()) >= L.Plot.left())
        return {};
    return TicksInView(L.LeftTicks, In, std::abs(Last.y() - First.y()), Line * LeftTickSpacing,
                       false);
}

// The bottom axis's ticks along the plot area's bottom edge, when the part of the
// floor's edge the axis runs on that spans the plot area's width lies below it, and the
// edge runs across the screen (seen end on, it has nothing to show along the bottom).
TAxisTicks BottomEdgeTicks(const TChartLayout& L, double Spacing)
{
    const TChartProjection& P = L.Projection;
    const TPoint3 Start{0, L.Sides.FloorY, L.Sides.BottomAxisZ};
    const TPoint3 End{L.Box.Width, L.Sides.FloorY, L.Sides.BottomAxisZ};
    const QPointF A = P.Map(Start), B = P.Map(End);
    if (std::abs(B.x() - A.x()) <= std::abs(B.y() - A.y()))
        return {};
    const TStretch In = InView(P, Start, End, 0, L.Plot.left(), L.Plot.right());
    if (In.First >= In.Last)
        return {};
    const QPointF First = P.Map(Between(Start, End, In.First));
    const QPointF Last = P.Map(Between(Start, End, In.Last));
    if (std::min(First.y(), Last.y()) <= L.Plot.bottom())
        return {};
    return TicksInView(L.BottomTicks, In, std::abs(Last.x() - First.x()), Spacing, true);
}

// How far apart, along the screen direction of Edge, labels of Size must be not to
// overlap: the first of their widths or heights that the direction runs past.
double LabelSpacing(const QLineF& Edge, const QSizeF& Size)
{
    const double Length = Edge.length();
    if (Length <= 0)
        return Size.width();
    const double UX = std::abs(Edge.dx()) / Length, UY = std::abs(Edge.dy()) / Length;
    return std::min(UX > 0 ? Size.width() / UX : INFINITY, UY > 0 ? Size.height() / UY : INFINITY);
}

// The font's measures the layout is made of.
struct TMeasures {
    explicit TMeasures(const QFont& Font)
        : Metrics(Font), Line(Metrics.height()), Margin(std::round(Line * 0.45))
    {
    }
    QFontMetricsF Metrics;
    double Line;
    double Margin;
};

// A rectangle by its edges, which a QRectF would round through its width and height.
struct TEdges {
    double Left;
    double Top;
    double Right;
    double Bottom;

    [[nodiscard]] double Height() const { return Bottom - Top; }
};

// Puts the title at the top of Inner; returns where the rest begins below it.
double PlaceTitle(TChartLayout& L, const TMeasures& M, const QRectF& Inner, const QString& Title)
{
    if (Title.isEmpty())
        return Inner.top();
    L.Title = QRectF(Inner.left(), Inner.top(), Inner.width(), M.Line);
    return Inner.top() + (M.Line + M.Margin / 2);
}

// Puts the legend at the right of Inner from Top down, as many lines as fit and a last
// one for the rest; returns where the plot's area ends on the right.
double PlaceLegend(TChartLayout& L, const TMeasures& M, const QRectF& Inner, double Top)
{
    const int Count = int(L.LegendItems.size());
    if (Count == 0)
        return Inner.right();
    const double Pad = std::round(M.Line * 0.3);
    L.LegendRowHeight = std::ceil(M.Line * 1.1);
    const int Fit = int((Inner.bottom() - Top - 2 * Pad) / L.LegendRowHeight);
    if (Fit <= 0)
        return Inner.right();
    L.LegendRows = Fit >= Count ? Count : Fit - 1;
    L.LegendHidden = Count - L.LegendRows;
    double TextWidth = 0;
    for (int I = 0; I < L.LegendRows; ++I) {
        const QString& Title = L.LegendItems[std::size_t(I)].Title;
        TextWidth =
            std::max(TextWidth,
                     M.Metrics.horizontalAdvance(Title.isEmpty() ? DefaultSeriesTitle(I) : Title));
    }
    if (L.LegendHidden > 0)
        TextWidth =
            std::max(TextWidth, M.Metrics.horizontalAdvance(MoreSeriesText(L.LegendHidden)));
    const double Swatch = std::round(M.Line * 1.6);
    const double Width =
        std::min(std::ceil(3 * Pad + Swatch + TextWidth), Inner.width() * LegendMaxShare);
    const int Rows = L.LegendRows + (L.LegendHidden > 0 ? 1 : 0);
    L.Legend = QRectF(Inner.right() - Width, Top, Width, 2 * Pad + Rows * L.LegendRowHeight);
    return L.Legend.left() - 2 * M.Margin;
}

// The legend's entries for Data: a series each, except that with the depth's scale a run of
// untitled series of one colour takes one line, which names the first and the last.
std::vector<TLegendItem> ShownLegend(const TView3DSettings& View, const TDataSummary& Data)
{
    if (!View.DepthScaled())
        return Data.Legend;
    std::vector<TLegendItem> Items;
    const int Count = int(Data.Legend.size());
    for (int I = 0; I < Count;) {
        const TLegendItem& First = Data.Legend[std::size_t(I)];
        int End = I + 1;
        if (First.Title.isEmpty())
            while (End < Count && Data.Legend[std::size_t(End)].Title.isEmpty() &&
                   Data.Legend[std::size_t(End)].Color == First.Color)
                ++End;
        // Titled in full: an entry's place in the list is no longer its series'.
        Items.push_back({First.Color, End - I > 1             ? SeriesRangeText(I, End - 1)
                                      : First.Title.isEmpty() ? DefaultSeriesTitle(I)
                                                              : First.Title});
        I = End;
    }
    return Items;
}

// In the look by height, the colour scale at the right of Inner from Top to Bottom, with room
// for the ticks the vertical axis's range would take along it; returns where the plot's area
// ends on the right.
double PlaceColourScale(TChartLayout& L, const TMeasures& M, const QLocale& Locale,
                        const QRectF& Inner, double Top, double Bottom, double Minimum,
                        double Maximum, bool Valid)
{
    const double Height = Bottom - Top;
    if (Height <= M.Line)
        return Inner.right();
    L.ColourTicks = ComputeTicks(Minimum, Maximum, int(Height / (M.Line * LeftTickSpacing)) + 1);
    if (!Valid)
        L.ColourTicks.Count = 0;
    const double Bar = std::round(M.Line * 1.2);
    const double Width =
        Bar + L.TickLength + L.LabelGap + WidestLabel(L.ColourTicks, M.Metrics, Locale);
    L.ColourBar = QRectF(Inner.right() - Width, Top, Bar, Height);
    return L.ColourBar.left() - 2 * M.Margin;
}

// How many ticks a vertical edge of Length has room for.
int LeftTickRoom(const TMeasures& M, double Length)
{
    return int(Length / (M.Line * LeftTickSpacing)) + 1;
}

// The left axis's ticks over Range, as many as Room takes.
TAxisTicks LeftTicks(const TRange& Range, int Room)
{
    TAxisTicks Ticks = ComputeTicks(Range.Minimum, Range.Maximum, Room);
    if (!Range.Valid)
        Ticks.Count = 0;
    return Ticks;
}

// Puts the plot in Area right of the left axis's labels, and the box in it. The label
// width depends on the ticks and the ticks on the box: measured with the ticks the full
// height would get, then once more if the box came out shorter.
void PlacePlot(TChartLayout& L, const TMeasures& M, const QLocale& Locale, const TEdges& Area,
               const TRange& Left, const TView3DSettings& View, int SeriesCount)
{
    const double LabelWidth =
        WidestLabel(LeftTicks(Left, LeftTickRoom(M, Area.Height())), M.Metrics, Locale);
    L.Plot = QRectF(QPointF(Area.Left + LabelWidth + L.TickLength + L.LabelGap, Area.Top),
                    QPointF(std::max(Area.Right, Area.Left + LabelWidth + 1), Area.Bottom));
    PlaceBox(L, View);
    if (L.DepthScaled && SeriesCount > 0) {
        // The depth's labels go beside the floor's edge along Z. Seen from the right, that
        // edge bounds the box on the right, and the labels need room there; seen from the
        // left, they lie below the vertical axis's, which has its room already.
        const QPointF Front = L.Projection.Map(L.Sides.DepthAxisX, L.Sides.FloorY, 0);
        const QPointF Back = L.Projection.Map(L.Sides.DepthAxisX, L.Sides.FloorY, L.Box.Depth);
        if ((Front.x() + Back.x()) / 2 > L.Plot.center().x()) {
            const double Room = M.Metrics.horizontalAdvance(TickLabel(SeriesCount, 1, Locale)) +
                                L.TickLength + L.LabelGap;
            L.Plot.setRight(std::max(L.Plot.left() + 1, L.Plot.right() - Room));
            PlaceBox(L, View);
        }
    }

    const TBoxSides& S = L.Sides;
    const double Edge = Distance(L.Projection.Map(S.LeftAxisX, 0, S.LeftAxisZ),
                                 L.Projection.Map(S.LeftAxisX, L.Box.Height, S.LeftAxisZ));
    L.LeftTicks = LeftTicks(Left, LeftTickRoom(M, Edge));
    const double FinalWidth = WidestLabel(L.LeftTicks, M.Metrics, Locale);
    if (FinalWidth > LabelWidth) {
        L.Plot.setLeft(L.Plot.left() + FinalWidth - LabelWidth);
        PlaceBox(L, View);
    }
}

// The bottom axis's ticks over Across, spaced so their labels do not touch along the
// floor's near edge as it lies on screen; returns the room a label takes, with its air,
// on a level edge.
double ChooseBottomTicks(TChartLayout& L, const TMeasures& M, const QLocale& Locale,
                         const TRange& Across)
{
    const QLineF Edge(L.Projection.Map(0, L.Sides.FloorY, L.Sides.BottomAxisZ),
                      L.Projection.Map(L.Box.Width, L.Sides.FloorY, L.Sides.BottomAxisZ));
    const double LabelWidth =
        std::max(M.Metrics.horizontalAdvance(TickLabel(Across.Minimum, 1, Locale)),
                 M.Metrics.horizontalAdvance(TickLabel(Across.Maximum, 1, Locale)));
    const double Spacing = LabelSpacing(Edge, {LabelWidth, M.Line}) + M.Line * BottomLabelAir;
    L.BottomTicks =
        ComputeTicks(Across.Minimum, Across.Maximum, int(Edge.length() / Spacing) + 1, true);
    if (!Across.Valid)
        L.BottomTicks.Count = 0;
    return LabelWidth + M.Line * BottomLabelAir;
}

// With the depth's scale, its ticks over the series' numbers 1 to Count, spaced as the bottom
// axis's are along the floor's edge along Z as it lies on screen.
void ChooseDepthTicks(TChartLayout& L, const TMeasures& M, const QLocale& Locale, int Count)
{
    if (!L.DepthScaled || Count <= 0)
        return;
    L.DepthStep = Count > 1 ? L.Box.Depth / (Count - 1) : 0;
    const QLineF Edge(L.Projection.Map(L.Sides.DepthAxisX, L.Sides.FloorY, 0),
                      L.Projection.Map(L.Sides.DepthAxisX, L.Sides.FloorY, L.Box.Depth));
    const double LabelWidth = M.Metrics.horizontalAdvance(TickLabel(Count, 1, Locale));
    const double Spacing = LabelSpacing(Edge, {LabelWidth, M.Line}) + M.Line * BottomLabelAir;
    L.DepthTicks = ComputeTicks(1, Count, int(Edge.length() / Spacing) + 1, true);
}

// Zoomed in, the vertical axis's labels along the plot's left edge (see LeftEdgeTicks),
// with the plot moved right when they need more room than the margin left. InnerLeft is
// as far left as they may reach.
void PlaceLeftEdgeTicks(TChartLayout& L, const TMeasures& M, const QLocale& Locale,
                        double InnerLeft, const TView3DSettings& View)
{
    L.LeftEdgeTicks = LeftEdgeTicks(L, M.Line);
    // A finer step may need more digits than the margin was made for. The box moves with
    // the plot, and the part in view with it: the ticks once more.
    const double Room = L.Plot.left() - L.TickLength - L.LabelGap - InnerLeft;
    if (const double Width = WidestLabel(L.LeftEdgeTicks, M.Metrics, Locale); Width > Room) {
        L.Plot.setLeft(L.Plot.left() + Width - Room);
        PlaceBox(L, View);
        L.LeftEdgeTicks = LeftEdgeTicks(L, M.Line);
    }
}

} // namespace

QPointF EffectivePan(const QRectF& Plot, const TView3DSettings& View)
{
    // Zoomed by F about the plot's centre, the box reaches (F - 1) / 2 plot sizes past
    // each edge: a pan up to that keeps the plot covered.
    const double Reach = std::max(0.0, View.Zoom / 100.0 - 1) / 2;
    const double X = Reach * Plot.width(), Y = Reach * Plot.height();
    return {std::clamp(double(View.HorizOffset), -X, X),
            std::clamp(double(View.VertOffset), -Y, Y)};
}

QString DefaultSeriesTitle(int Position)
{
    // This is a name, so its number is written without grouping, as the user would type it.
    return QCoreApplication::translate("ChartLayout", "Series %1").arg(Position + 1);
}

QString MoreSeriesText(int Hidden)
{
    return QCoreApplication::translate("ChartLayout", "+ %L1 more").arg(Hidden);
}

QString SeriesRangeText(int First, int Last)
{
    // Names, as DefaultSeriesTitle's: the numbers without grouping.
    return QCoreApplication::translate("ChartLayout", "Series %1 to %2")
        .arg(First + 1)
        .arg(Last + 1);
}

TDepthSlot SeriesSlot(const TChartLayout& Layout, int Count, int Position)
{
    if (!Layout.DepthScaled || Count == 1) {
        const double Slot = Layout.Box.Depth / Count;
        return {Position * Slot, (Position + 1) * Slot};
    }
    const double Near = BoxZ(Layout, Position + 1);
    return {Near, Position + 1 < Count ? BoxZ(Layout, Position + 2) : Near};
}

TChartLayout ComputeLayout(const QRectF& Target, const QFont& Font, const QLocale& Locale,
                           const TChartSettings& Settings, const TDataSummary& Data)
{
    const TMeasures M(Font);
    TChartLayout L;
    L.Target = Target;
    L.TickLength = std::round(M.Line * 0.35);
    L.LabelGap = std::round(M.Line * 0.25);
    const QRectF Inner = Target.adjusted(M.Margin, M.Margin, -M.Margin, -M.Margin);
    const double Top = PlaceTitle(L, M, Inner, Settings.TitleText);
    // Half a line above the box for the top tick label, a line below for the bottom ones.
    const double AreaTop = Top + M.Line / 2;
    const double AreaBottom = Inner.bottom() - M.Line - L.TickLength - L.LabelGap;
    const TRange Left = LeftRange(Settings.LeftAxis, Data, LeftTickRoom(M, AreaBottom - AreaTop));
    double Right = Inner.right();
    if (Settings.Colours == TColourLook::Height) {
        // The colours stand for heights: the map's scale takes the legend's place.
        Right = PlaceColourScale(L, M, Locale, Inner, AreaTop, AreaBottom, Left.Minimum,
                                 Left.Maximum, Left.Valid);
    } else {
        L.LegendItems = ShownLegend(Settings.View, Data);
        Right = PlaceLegend(L, M, Inner, Top);
    }
    const TEdges Area{Inner.left(), AreaTop, Right, AreaBottom};
    PlacePlot(L, M, Locale, Area, Left, Settings.View, Data.SeriesCount);
    // The colour scale reads as the vertical axis does: its room was made for the ticks the
    // bar's height takes, at least as many as the box's edge takes.
    if (!L.ColourBar.isEmpty())
        L.ColourTicks = L.LeftTicks;
    const TRange Across = BottomRange(Data);
    const double AcrossSpacing = ChooseBottomTicks(L, M, Locale, Across);
    // Zoomed in, the box's edges leave the plot area, and their labels with them: the
    // labels go along the plot's edges instead, for the part of the scale in view.
    if (Settings.View.Zoom > 100) {
        if (Left.Valid)
            PlaceLeftEdgeTicks(L, M, Locale, Inner.left(), Settings.View);
        if (Across.Valid)
            L.BottomEdgeTicks = BottomEdgeTicks(L, AcrossSpacing);
    }
    // Last: the box is where it stays.
    ChooseDepthTicks(L, M, Locale, Data.SeriesCount);
    return L;
}
