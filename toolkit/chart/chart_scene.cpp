#include "chart_scene.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

// Quads smaller than this (in square pixels) have no orientation of their own.
constexpr double FlatArea = 1e-9;

QColor WithAlpha(QColor Color, int Alpha)
{
    Color.setAlpha(Alpha);
    return Color;
}

void AddWalls(const TChartLayout& L, const QPalette& Palette, const TChartSettings& Settings,
              TStaticScene& Scene)
{
    const TChartProjection& P = L.Projection;
    const double W = L.Box.Width, H = L.Box.Height, D = L.Box.Depth;
    const QColor Side = Palette.color(QPalette::Button).darker(104);
    Scene.Walls.push_back(
        {QPolygonF{P.Map(0, 0, D), P.Map(W, 0, D), P.Map(W, H, D), P.Map(0, H, D)},
         Settings.BackWallClear ? QColor() : Settings.BackWallColor});
    if (D > 0) {
        Scene.Walls.push_back(
            {QPolygonF{P.Map(0, 0, 0), P.Map(0, 0, D), P.Map(0, H, D), P.Map(0, H, 0)}, Side});
        Scene.Walls.push_back(
            {QPolygonF{P.Map(0, 0, 0), P.Map(W, 0, 0), P.Map(W, 0, D), P.Map(0, 0, D)},
             Side.darker(106)});
    }
}

void AddLeftAxis(const TChartLayout& L, const QFontMetricsF& Metrics, const QLocale& Locale,
                 TStaticScene& Scene)
{
    const TChartProjection& P = L.Projection;
    const double W = L.Box.Width, H = L.Box.Height, D = L.Box.Depth;
    Scene.Axes.emplace_back(P.Map(0, 0, 0), P.Map(0, H, 0));
    for (int I = 0; I < L.LeftTicks.Count; ++I) {
        const double Value = L.LeftTicks.Value(I);
        const double Y = BoxY(L, Value);
        if (Y > 0 && Y < H) {
            Scene.Grid.emplace_back(P.Map(0, Y, D), P.Map(W, Y, D));
            if (D > 0)
                Scene.Grid.emplace_back(P.Map(0, Y, 0), P.Map(0, Y, D));
        }
        const QPointF At = P.Map(0, Y, 0);
        Scene.Axes.emplace_back(At, At - QPointF(L.TickLength, 0));
        const double Right = At.x() - L.TickLength - L.LabelGap;
        Scene.Labels.push_back({QRectF(L.Target.left(), At.y() - Metrics.height() / 2,
                                       Right - L.Target.left(), Metrics.height()),
                                Qt::AlignRight | Qt::AlignVCenter,
                                TickLabel(Value, L.LeftTicks.Step, Locale)});
    }
}

void AddBottomAxis(const TChartLayout& L, const QFontMetricsF& Metrics, const QLocale& Locale,
                   TStaticScene& Scene)
{
    const TChartProjection& P = L.Projection;
    const double W = L.Box.Width, H = L.Box.Height, D = L.Box.Depth;
    Scene.Axes.emplace_back(P.Map(0, 0, 0), P.Map(W, 0, 0));
    for (int I = 0; I < L.BottomTicks.Count; ++I) {
        const double Value = L.BottomTicks.Value(I);
        const double X = BoxX(L, Value);
        if (X > 0 && X < W) {
            Scene.Grid.emplace_back(P.Map(X, 0, D), P.Map(X, H, D));
            if (D > 0)
                Scene.Grid.emplace_back(P.Map(X, 0, 0), P.Map(X, 0, D));
        }
        const QPointF At = P.Map(X, 0, 0);
        Scene.Axes.emplace_back(At, At + QPointF(0, L.TickLength));
        const QString Text = TickLabel(Value, L.BottomTicks.Step, Locale);
        const double Width = Metrics.horizontalAdvance(Text) + 2;
        Scene.Labels.push_back({QRectF(At.x() - Width / 2, At.y() + L.TickLength + L.LabelGap,
                                       Width, Metrics.height()),
                                Qt::AlignCenter, Text});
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
            Text = QStringLiteral("+ %1 more").arg(L.LegendHidden);
        }
        Scene.LegendTexts.push_back({QRectF(TextLeft, Top, TextWidth, L.LegendRowHeight),
                                     Qt::AlignLeft | Qt::AlignVCenter,
                                     Metrics.elidedText(Text, Qt::ElideRight, TextWidth)});
    }
}

double QuadArea(const QPointF& A, const QPointF& B, const QPointF& C, const QPointF& D)
{
    const auto Cross = [](const QPointF& U, const QPointF& V) {
        return U.x() * V.y() - U.y() * V.x();
    };
    return Cross(A, B) + Cross(B, C) + Cross(C, D) + Cross(D, A);
}

class TBandBuilder {
public:
    TBandBuilder(const TChartLayout& Layout, TSeriesScene& Scene) : m_layout(Layout), m_scene(Scene)
    {
    }

    void Series(const TSeriesSnapshot& S, int Position, double Near, double Far)
    {
        m_position = Position;
        m_near = Near;
        m_far = Far;
        const double H = m_layout.Box.Height;
        const std::span<const double> V = S.Values;
        if (V.size() == 1 && std::isfinite(V[0])) {
            const double Y = BoxY(m_layout, V[0]);
            if (Y >= 0 && Y <= H) {
                Open(S.DrawColor(0));
                Add(BoxX(m_layout, 0), Y);
                Close();
            }
            return;
        }
        const TColor Uniform = S.UniformColor() && !V.empty() ? S.DrawColor(0) : clNone;
        const TAxisTicks& Up = m_layout.LeftTicks;
        const double YScale = H / (Up.Maximum - Up.Minimum), YOffset = -Up.Minimum * YScale;
        const double DX = BoxX(m_layout, 1) - BoxX(m_layout, 0);
        if (Uniform != clNone && FitsTheScale(V)) {
            // The usual case, one band of every point: no clipping, no colour runs.
            Open(Uniform, V.size());
            const double X0 = BoxX(m_layout, 0);
            for (std::size_t I = 0; I < V.size(); ++I)
                m_layout.Projection.MapAtDepths(X0 + double(I) * DX, V[I] * YScale + YOffset,
                                                m_near, m_far, m_front[I], m_back[I]);
            Close();
            return;
        }
        double X0 = BoxX(m_layout, 0);
        double Y1 = V.empty() ? 0 : V[0] * YScale + YOffset;
        for (std::size_t I = 1; I < V.size(); ++I, X0 += DX) {
            const double Y0 = Y1;
            Y1 = V[I] * YScale + YOffset;
            if (!std::isfinite(Y0) || !std::isfinite(Y1)) {
                Close();
                continue;
            }
            // Clip the segment to the box height; X is always inside.
            double T0 = 0, T1 = 1;
            if (Y0 < 0 || Y0 > H || Y1 < 0 || Y1 > H) {
                const double DY = Y1 - Y0;
                for (const double Edge : {0.0, H}) {
                    const bool Below = Edge == 0;
                    const bool StartOut = Below ? Y0 < 0 : Y0 > H;
                    const bool EndOut = Below ? Y1 < 0 : Y1 > H;
                    if (StartOut && EndOut)
                        T0 = 1, T1 = 0;
                    else if (StartOut)
                        T0 = std::max(T0, (Edge - Y0) / DY);
                    else if (EndOut)
                        T1 = std::min(T1, (Edge - Y0) / DY);
                }
                if (T0 > T1) {
                    Close();
                    continue;
                }
            }
            const TColor Color = Uniform != clNone ? Uniform : S.DrawColor(int(I));
            const double XA = X0 + T0 * DX, YA = Y0 + T0 * (Y1 - Y0);
            if (!m_open || Color != m_color || T0 > 0) {
                Close();
                Open(Color);
                Add(XA, YA);
            }
            Add(X0 + T1 * DX, Y0 + T1 * (Y1 - Y0));
            if (T1 < 1)
                Close();
        }
        Close();
    }

    // Bands of earlier builds keep their storage in the scene beyond BandCount.
    int Count() const { return m_count; }

private:
    // Every value finite and within the vertical scale.
    bool FitsTheScale(std::span<const double> V) const
    {
        double Low = INFINITY, High = -INFINITY;
        bool Finite = true;
        for (const double Y : V) {
            Finite &= Y - Y == 0; // false for infinities and NaN
            Low = std::min(Low, Y);
            High = std::max(High, Y);
        }
        return Finite && Low >= m_layout.LeftTicks.Minimum && High <= m_layout.LeftTicks.Maximum;
    }

    // Points: how many corners the band gets written by index; 0 when they are appended.
    void Open(TColor Color, std::size_t Points = 0)
    {
        m_open = true;
        m_color = Color;
        // The polygons swapped in from the band slot keep their capacity: no allocation
        // once the first frame has been built. They also keep last frame's size, which
        // is this frame's in a run: no zero-filling either.
        m_front.resize(Points);
        m_back.resize(Points);
    }

    void Add(double X, double Y)
    {
        QPointF Near, Far;
        m_layout.Projection.MapAtDepths(X, Y, m_near, m_far, Near, Far);
        m_front.push_back(Near);
        m_back.push_back(Far);
    }

    void Close()
    {
        if (!m_open)
            return;
        m_open = false;
        if (std::size_t(m_count) == m_scene.Bands.size())
            m_scene.Bands.emplace_back();
        TSceneBand& Band = m_scene.Bands[std::size_t(m_count++)];
        Band.Position = m_position;
        Band.Depth = m_layout.Projection.ViewDepth(m_layout.Box.Width / 2, m_layout.Box.Height / 2,
                                                   (m_near + m_far) / 2);
        // Colour conversions cost more than a band's geometry: most bands share one.
        if (m_color != m_convertedColor) {
            m_convertedColor = m_color;
            m_fill = BandFill(m_color);
            m_stroke = BandStroke(m_color);
        }
        Band.Fill = m_fill;
        Band.Stroke = m_stroke;
        std::swap(Band.Front, m_front);
        std::swap(Band.Back, m_back);
    }

    const TChartLayout& m_layout;
    TSeriesScene& m_scene;
    int m_count = 0;
    int m_position = 0;
    double m_near = 0;
    double m_far = 0;
    bool m_open = false;
    TColor m_color = clNone;
    TColor m_convertedColor = clNone;
    QColor m_fill;
    QColor m_stroke;
    std::vector<QPointF> m_front;
    std::vector<QPointF> m_back;
};

} // namespace

QPainterPath BandFace(const TSceneBand& Band)
{
    const std::vector<QPointF>& F = Band.Front;
    const std::vector<QPointF>& B = Band.Back;
    QPainterPath Face;
    Face.setFillRule(Qt::WindingFill);
    if (F.size() < 2)
        return Face;
    const auto AddRun = [&](std::size_t First, std::size_t Last, bool Reverse) {
        const std::vector<QPointF>& Out = Reverse ? B : F;
        const std::vector<QPointF>& In = Reverse ? F : B;
        Face.moveTo(Out[First]);
        for (std::size_t K = First + 1; K <= Last; ++K)
            Face.lineTo(Out[K]);
        for (std::size_t K = Last + 1; K-- > First;)
            Face.lineTo(In[K]);
        Face.closeSubpath();
    };
    std::size_t First = 0;
    int Sign = 0;
    for (std::size_t K = 0; K + 1 < F.size(); ++K) {
        const double Area = QuadArea(F[K], F[K + 1], B[K + 1], B[K]);
        const int S = Area > FlatArea ? 1 : Area < -FlatArea ? -1 : 0;
        if (S != 0 && Sign != 0 && S != Sign) {
            AddRun(First, K, Sign < 0);
            First = K;
        }
        if (S != 0)
            Sign = S;
    }
    AddRun(First, F.size() - 1, Sign < 0);
    return Face;
}

QColor BandFill(TColor Color)
{
    return ToQColor(Color);
}

QColor BandStroke(TColor Color)
{
    return ToQColor(Color).darker(135);
}

void SummarizeData(std::span<const TSeriesSnapshot> Series, TDataSummary& Summary)
{
    Summary.SeriesCount = int(Series.size());
    Summary.MaxPointCount = 0;
    Summary.HasValues = false;
    Summary.MinimumY = INFINITY;
    Summary.MaximumY = -INFINITY;
    Summary.Legend.resize(Series.size());
    for (std::size_t I = 0; I < Series.size(); ++I) {
        const TSeriesSnapshot& S = Series[I];
        Summary.MaxPointCount = std::max(Summary.MaxPointCount, S.Count());
        double Low = INFINITY, High = -INFINITY;
        for (const double V : S.Values)
            if (std::isfinite(V)) {
                Low = std::min(Low, V);
                High = std::max(High, V);
            }
        Summary.MinimumY = std::min(Summary.MinimumY, Low);
        Summary.MaximumY = std::max(Summary.MaximumY, High);
        TLegendItem& Item = Summary.Legend[I];
        Item.Color = S.Count() > 0 && S.UniformColor() ? S.DrawColor(0)
                     : S.SeriesColor != clNone         ? S.SeriesColor
                                                       : clBlack;
        Item.Title = S.Title;
    }
    Summary.HasValues = Summary.MinimumY <= Summary.MaximumY;
    if (!Summary.HasValues)
        Summary.MinimumY = Summary.MaximumY = 0;
}

TDataSummary SummarizeData(std::span<const TSeriesSnapshot> Series)
{
    TDataSummary Summary;
    SummarizeData(Series, Summary);
    return Summary;
}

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
    AddLeftAxis(Scene.Layout, Metrics, Locale, Scene);
    AddBottomAxis(Scene.Layout, Metrics, Locale, Scene);
    if (!Scene.Layout.Title.isEmpty())
        Scene.Labels.push_back(
            {Scene.Layout.Title, Qt::AlignCenter,
             Metrics.elidedText(Settings.TitleText, Qt::ElideRight, Scene.Layout.Title.width())});
    AddLegend(Scene.Layout, Metrics, Palette, Data, Scene);
}

void BuildSeriesScene(std::span<const TSeriesSnapshot> Series, const TChartLayout& Layout,
                      TSeriesScene& Scene)
{
    TBandBuilder Builder(Layout, Scene);
    const int Count = int(Series.size());
    const double Slot = Count > 0 ? Layout.Box.Depth / Count : 0;
    // Slots lie along Z at the box's middle, so view depth orders them by Z alone.
    const bool BackIsFar =
        Layout.Projection.ViewDepth(0, 0, 1) >= Layout.Projection.ViewDepth(0, 0, 0);
    for (int K = 0; K < Count; ++K) {
        const int Position = BackIsFar ? Count - 1 - K : K;
        Builder.Series(Series[std::size_t(Position)], Position, Position * Slot,
                       (Position + 1) * Slot);
    }
    Scene.BandCount = Builder.Count();
}
