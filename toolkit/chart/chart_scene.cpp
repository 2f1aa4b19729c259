#include "chart_scene.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

// Quads smaller than this (in square pixels) have no orientation of their own.
constexpr double FlatArea = 1e-9;
// A step across the screen smaller than this (pixels) keeps a line's way.
constexpr double TurnTolerance = 1e-3;

QColor WithAlpha(QColor Color, int Alpha)
{
    Color.setAlpha(Alpha);
    return Color;
}

} // namespace

bool ClipLine(QLineF& Line, const QRectF& Clip)
{
    double T0 = 0, T1 = 1;
    const double DX = Line.dx(), DY = Line.dy();
    const double P[4] = {-DX, DX, -DY, DY};
    const double Q[4] = {Line.x1() - Clip.left(), Clip.right() - Line.x1(), Line.y1() - Clip.top(),
                         Clip.bottom() - Line.y1()};
    for (int K = 0; K < 4; ++K) {
        if (P[K] == 0) {
            if (Q[K] < 0)
                return false;
            continue;
        }
        const double T = Q[K] / P[K];
        if (P[K] < 0)
            T0 = std::max(T0, T);
        else
            T1 = std::min(T1, T);
    }
    if (T0 > T1)
        return false;
    Line = QLineF(Line.pointAt(T0), Line.pointAt(T1));
    return true;
}

namespace {

void AddClippedLine(std::vector<QLineF>& Lines, QLineF Line, const QRectF& Clip)
{
    if (ClipLine(Line, Clip))
        Lines.push_back(Line);
}

// The wall cut to Clip; most views need no cutting.
QPolygonF ClipPolygon(const QPolygonF& Polygon, const QRectF& Clip)
{
    if (Clip.contains(Polygon.boundingRect()))
        return Polygon;
    return Polygon.intersected(QPolygonF(Clip));
}

// Where the axes and their ticks may go: the plot area and a tick's length round it.
QRectF AxesClip(const TChartLayout& L)
{
    const double Reach = L.TickLength + 1;
    return L.Plot.adjusted(-Reach, -Reach, Reach, Reach);
}

// The unit vector square to Edge on screen, pointing away from Centre; Fallback when the
// edge is seen end on.
QPointF Outward(const QLineF& Edge, const QPointF& Centre, const QPointF& Fallback)
{
    const double Length = Edge.length();
    if (Length < 1e-6)
        return Fallback;
    QPointF Out(-Edge.dy() / Length, Edge.dx() / Length);
    if (QPointF::dotProduct(Out, Centre - Edge.p1()) > 0)
        Out = -Out;
    return Out;
}

// Places a label of Size whose nearest side lies Gap from Anchor in direction Out.
QRectF LabelBox(const QPointF& Anchor, const QPointF& Out, double Gap, const QSizeF& Size)
{
    const double Reach =
        Gap + std::abs(Out.x()) * Size.width() / 2 + std::abs(Out.y()) * Size.height() / 2;
    const QPointF Centre = Anchor + Out * Reach;
    return {Centre - QPointF(Size.width(), Size.height()) / 2, Size};
}

double Cross(const QPointF& O, const QPointF& A, const QPointF& B)
{
    return (A.x() - O.x()) * (B.y() - O.y()) - (A.y() - O.y()) * (B.x() - O.x());
}

// The box's outline on screen: the convex hull of its corners, anticlockwise on screen
// (Andrew's monotone chain).
std::vector<QPointF> Outline(const TChartLayout& L)
{
    std::vector<QPointF> P;
    for (const double X : {0.0, L.Box.Width})
        for (const double Y : {0.0, L.Box.Height})
            for (const double Z : {0.0, L.Box.Depth})
                P.push_back(L.Projection.Map(X, Y, Z));
    std::sort(P.begin(), P.end(), [](const QPointF& A, const QPointF& B) {
        return A.x() < B.x() || (A.x() == B.x() && A.y() < B.y());
    });
    std::vector<QPointF> Hull(2 * P.size());
    std::size_t K = 0;
    for (std::size_t I = 0; I < P.size(); ++I) {
        while (K >= 2 && Cross(Hull[K - 2], Hull[K - 1], P[I]) <= 0)
            --K;
        Hull[K++] = P[I];
    }
    for (std::size_t I = P.size() - 1, Lower = K + 1; I-- > 0;) {
        while (K >= Lower && Cross(Hull[K - 2], Hull[K - 1], P[I]) <= 0)
            --K;
        Hull[K++] = P[I];
    }
    Hull.resize(K > 1 ? K - 1 : K);
    return Hull;
}

// Whether Box and the convex Hull overlap: no edge of either separates them.
bool Overlaps(const QRectF& Box, const std::vector<QPointF>& Hull)
{
    if (Hull.empty())
        return false;
    double Left = INFINITY, Right = -INFINITY, Top = INFINITY, Bottom = -INFINITY;
    for (const QPointF& P : Hull) {
        Left = std::min(Left, P.x());
        Right = std::max(Right, P.x());
        Top = std::min(Top, P.y());
        Bottom = std::max(Bottom, P.y());
    }
    if (Right <= Box.left() || Left >= Box.right() || Bottom <= Box.top() || Top >= Box.bottom())
        return false;
    const QPointF Corners[4] = {Box.topLeft(), Box.topRight(), Box.bottomRight(), Box.bottomLeft()};
    for (std::size_t I = 0; I < Hull.size(); ++I) {
        const QPointF& A = Hull[I];
        const QPointF& B = Hull[(I + 1) % Hull.size()];
        // The hull lies on the side where Cross is positive: a box wholly on the other
        // side is clear of it.
        if (std::all_of(std::begin(Corners), std::end(Corners),
                        [&](const QPointF& C) { return Cross(A, B, C) <= 0; }))
            return false;
    }
    return true;
}

// Adds a tick at Anchor pointing Out, and its label unless the label would leave the
// chart, cover the title or the legend or another label, or the tick is cut off. Where
// the outline bulges past the edge (seen in perspective), the label moves out further.
void AddTick(const TChartLayout& L, const QFontMetricsF& Metrics, const std::vector<QPointF>& Hull,
             const QPointF& Anchor, const QPointF& Out, const QString& Text, TStaticScene& Scene)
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
    if (!L.Target.contains(Box) || Box.intersects(L.Title) || Box.intersects(L.Legend))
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
    AddClippedLine(Scene.Axes,
                   QLineF(P.Map(S.LeftAxisX, 0, S.LeftAxisZ), P.Map(S.LeftAxisX, H, S.LeftAxisZ)),
                   AxesClip(L));
    for (int I = 0; I < L.LeftTicks.Count; ++I) {
        const double Value = L.LeftTicks.Value(I);
        const double Y = BoxY(L, Value);
        if (Y > 0 && Y < H) {
            AddClippedLine(Scene.Grid, QLineF(P.Map(0, Y, S.WallZ), P.Map(W, Y, S.WallZ)), L.Clip);
            if (D > 0)
                AddClippedLine(Scene.Grid, QLineF(P.Map(S.WallX, Y, 0), P.Map(S.WallX, Y, D)),
                               L.Clip);
        }
        // The edge is the outline's leftmost: the labels go left of it, level with their
        // ticks, as on a flat chart.
        AddTick(L, Metrics, Hull, P.Map(S.LeftAxisX, Y, S.LeftAxisZ), QPointF(-1, 0),
                TickLabel(Value, L.LeftTicks.Step, Locale), Scene);
    }
}

void AddBottomAxis(const TChartLayout& L, const QFontMetricsF& Metrics, const QLocale& Locale,
                   const std::vector<QPointF>& Hull, TStaticScene& Scene)
{
    const TChartProjection& P = L.Projection;
    const double W = L.Box.Width, H = L.Box.Height, D = L.Box.Depth;
    const TBoxSides& S = L.Sides;
    const QLineF Edge(P.Map(0, S.FloorY, S.BottomAxisZ), P.Map(W, S.FloorY, S.BottomAxisZ));
    AddClippedLine(Scene.Axes, Edge, AxesClip(L));
    // Square to the edge and away from the box: seen turned, the edge slants.
    const QPointF Out = Outward(Edge, BoxCentre(L), QPointF(0, 1));
    for (int I = 0; I < L.BottomTicks.Count; ++I) {
        const double Value = L.BottomTicks.Value(I);
        const double X = BoxX(L, Value);
        if (X > 0 && X < W) {
            AddClippedLine(Scene.Grid, QLineF(P.Map(X, 0, S.WallZ), P.Map(X, H, S.WallZ)), L.Clip);
            if (D > 0)
                AddClippedLine(Scene.Grid, QLineF(P.Map(X, S.FloorY, 0), P.Map(X, S.FloorY, D)),
                               L.Clip);
        }
        AddTick(L, Metrics, Hull, P.Map(X, S.FloorY, S.BottomAxisZ), Out,
                TickLabel(Value, L.BottomTicks.Step, Locale), Scene);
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

    void Series(const TSeriesSnapshot& S, const TValueRange& Range, int Position, double Near,
                double Far)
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
        if (Uniform != clNone && FitsTheScale(Range)) {
            // The usual case, one band of every point: no clipping, no colour runs.
            Open(Uniform, V.size());
            m_layout.Projection.MapSeries(BoxX(m_layout, 0), DX, V, YScale, YOffset, m_near, m_far,
                                          m_front.data(), m_back.data());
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
    bool FitsTheScale(const TValueRange& Range) const
    {
        return Range.AllFinite &&
               (Range.Low > Range.High || (Range.Low >= m_layout.LeftTicks.Minimum &&
                                           Range.High <= m_layout.LeftTicks.Maximum));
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
        // Colour conversions cost more than a band's geometry: most bands share one.
        if (m_color != m_convertedColor) {
            m_convertedColor = m_color;
            m_fill = BandFill(m_color);
            m_stroke = BandStroke(m_color);
        }
        const std::size_t Turn = NextTurn(0);
        if (Turn == m_front.size()) {
            // The usual case: the band already runs one way across the screen.
            TSceneBand& Band = NextBand();
            std::swap(Band.Front, m_front);
            std::swap(Band.Back, m_back);
            return;
        }
        // Seen from a side, a line can turn back on screen; the painting needs each band
        // to run one way, so it is cut at every turn, the pieces sharing their ends.
        for (std::size_t First = 0, Last = Turn; First + 1 < m_front.size();
             First = Last, Last = NextTurn(First)) {
            TSceneBand& Band = NextBand();
            const auto End = std::ptrdiff_t(std::min(Last, m_front.size() - 1)) + 1;
            Band.Front.assign(m_front.begin() + std::ptrdiff_t(First), m_front.begin() + End);
            Band.Back.assign(m_back.begin() + std::ptrdiff_t(First), m_back.begin() + End);
        }
    }

    // The corner after First where the front edge turns back across the screen, or the
    // point count when it runs one way to its end. Steps within a hair of vertical turn
    // nothing: a line seen end on must not fall into pieces of rounding noise.
    std::size_t NextTurn(std::size_t First) const
    {
        int Way = 0;
        for (std::size_t K = First; K + 1 < m_front.size(); ++K) {
            const double DX = m_front[K + 1].x() - m_front[K].x();
            if (std::abs(DX) < TurnTolerance)
                continue;
            const int Step = DX > 0 ? 1 : -1;
            if (Way != 0 && Step != Way)
                return K;
            Way = Step;
        }
        return m_front.size();
    }

    TSceneBand& NextBand()
    {
        if (std::size_t(m_count) == m_scene.Bands.size())
            m_scene.Bands.emplace_back();
        TSceneBand& Band = m_scene.Bands[std::size_t(m_count++)];
        Band.Position = m_position;
        Band.Depth = m_layout.Projection.ViewDepth(m_layout.Box.Width / 2, m_layout.Box.Height / 2,
                                                   (m_near + m_far) / 2);
        Band.Fill = m_fill;
        Band.Stroke = m_stroke;
        return Band;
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
    Summary.Ranges.resize(Series.size());
    for (std::size_t I = 0; I < Series.size(); ++I) {
        const TSeriesSnapshot& S = Series[I];
        Summary.MaxPointCount = std::max(Summary.MaxPointCount, S.Count());
        double Low = INFINITY, High = -INFINITY;
        bool AllFinite = true;
        for (const double V : S.Values) {
            const bool Finite = V - V == 0; // false for infinities and NaN
            AllFinite &= Finite;
            Low = std::min(Low, Finite ? V : INFINITY);
            High = std::max(High, Finite ? V : -INFINITY);
        }
        Summary.Ranges[I] = {Low, High, AllFinite};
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

void BuildSeriesScene(std::span<const TSeriesSnapshot> Series, const TDataSummary& Data,
                      const TChartLayout& Layout, TSeriesScene& Scene)
{
    Scene.Clip = Layout.Clip;
    TBandBuilder Builder(Layout, Scene);
    const int Count = int(Series.size());
    const double Slot = Count > 0 ? Layout.Box.Depth / Count : 0;
    // The slots are planes across Z, so the farther from the eye along Z is painted first.
    // The eye may stand level with the middle slots (seen from a side): then the order
    // runs in from both ends, which the remoteness of each end decides.
    const auto Remoteness = [&](int Position) {
        return Layout.Projection.PlaneRemoteness(2, (Position + 0.5) * Slot);
    };
    for (int Front = 0, Back = Count - 1; Front <= Back;) {
        const bool BackFirst = Remoteness(Back) >= Remoteness(Front);
        const int Position = BackFirst ? Back-- : Front++;
        Builder.Series(Series[std::size_t(Position)], Data.Ranges[std::size_t(Position)], Position,
                       Position * Slot, (Position + 1) * Slot);
    }
    Scene.BandCount = Builder.Count();
}
