// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_series_scene.h"

#include "chart_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Quads smaller than this (in square pixels) have no orientation of their own.
constexpr double FlatArea = 1e-9;
// A step across the screen smaller than this (pixels) keeps a line's way.
constexpr double TurnTolerance = 1e-3;
// What a band is painted in, as one word: a series' colour word, or in the look by height this
// bit with the map's entry; the bit alone: a colour for each segment.
constexpr TColor HeightKey = 0x40000000;

// Where a series' points go in the box: X0 + I * DX across, Value * YScale + YOffset up.
struct TRowPlace {
    double X0, DX, YScale, YOffset;
};

TRowPlace RowPlace(const TChartLayout& Layout)
{
    const TAxisTicks& Up = Layout.LeftTicks;
    const double YScale = Layout.Box.Height / (Up.Maximum - Up.Minimum);
    return {BoxX(Layout, 0), BoxX(Layout, 1) - BoxX(Layout, 0), YScale, -Up.Minimum * YScale};
}

class TBandBuilder {
public:
    TBandBuilder(const TChartLayout& Layout, const TSceneColours& Colours, TSceneBacks Backs,
                 TSeriesScene& Scene)
        : m_layout(Layout), m_colours(Colours), m_scene(Scene),
          m_byHeight(Colours.Look == TColourLook::Height),
          m_backsWhereFacesShow(Backs == TSceneBacks::WhereFacesShow)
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
                Open(m_byHeight ? HeightAt(V[0]) : S.DrawColor(0));
                Add(BoxX(m_layout, 0), Y);
                Close();
            }
            return;
        }
        const TColor Uniform = S.UniformColor() && !V.empty() ? S.DrawColor(0) : clNone;
        const TRowPlace Place = RowPlace(m_layout);
        const double YScale = Place.YScale, YOffset = Place.YOffset, DX = Place.DX;
        if (Uniform != clNone && !m_byHeight && FitsTheScale(Range)) {
            // The usual case, one band of every point: no clipping, no colour runs.
            Open(Uniform, V.size());
            const TChartProjection& P = m_layout.Projection;
            const TChartProjection::TSeriesSteps Steps =
                P.MapSeries(Place.X0, DX, V, YScale, YOffset, m_near, m_front.data());
            // NextTurn(0) finds a turn where the front steps both ways by the tolerance or
            // more, a step that is not a number counting as one to the left: known from
            // the least and the most step without a second pass over the corners.
            const bool Right = Steps.Most >= TurnTolerance;
            const bool Left = Steps.Least <= -TurnTolerance || Steps.Unordered;
            m_oneWay = !(Right && Left);
            if (m_oneWay && m_backsWhereFacesShow && FaceHidden(V, Place)) {
                m_back.clear();
                m_backLeftOut = true;
            } else {
                m_back.resize(V.size());
                P.MapSeries(Place.X0, DX, V, YScale, YOffset, m_far, m_back.data());
            }
            Close();
            return;
        }
        double X0 = Place.X0;
        double Y1 = V.empty() ? 0 : V[0] * YScale + YOffset;
        for (std::size_t I = 1; I < V.size(); ++I, X0 += DX) {
            const double Y0 = Y1;
            Y1 = V[I] * YScale + YOffset;
            if (!std::isfinite(Y0) || !std::isfinite(Y1)) {
                Close();
                continue;
            }
            // The segment is clipped to the box height; X is always inside.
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
            // By height, one band takes a colour a segment: bands of a colour each would
            // meet in seams, where each covers part of a pixel and the background shows.
            const TColor Color = m_byHeight          ? HeightKey
                                 : Uniform != clNone ? Uniform
                                                     : S.DrawColor(int(I));
            const double XA = X0 + T0 * DX, YA = Y0 + T0 * (Y1 - Y0);
            if (!m_open || Color != m_color || T0 > 0) {
                Close();
                Open(Color);
                Add(XA, YA);
            }
            Add(X0 + T1 * DX, Y0 + T1 * (Y1 - Y0));
            if (m_byHeight)
                m_keys.push_back(HeightAt((V[I - 1] + V[I]) / 2));
            if (T1 < 1)
                Close();
        }
        Close();
    }

    // Bands of earlier builds keep their storage in the scene beyond BandCount.
    int Count() const { return m_count; }

private:
    // Whether the painting would leave the face of the band just mapped unfilled at any
    // scale: it fills a face only where the back lies more than the line's width from the
    // front (across and up together) at the first, the middle or the last corner, so one
    // no more than half that away at all three is never filled. Those corners of the back
    // are worked out as MapSeries would.
    bool FaceHidden(std::span<const double> V, const TRowPlace& Place) const
    {
        const std::size_t N = V.size();
        for (const std::size_t K : {std::size_t(0), N / 2, N - 1}) {
            const QPointF Shift =
                m_layout.Projection.MapSeriesPoint(Place.X0, Place.DX, K, V[K], Place.YScale,
                                                   Place.YOffset, m_far) -
                m_front[K];
            if (!(std::abs(Shift.x()) + std::abs(Shift.y()) <= m_colours.LineWidth / 2))
                return false;
        }
        return true;
    }

    // The key of the map's entry for Value on the vertical scale.
    TColor HeightAt(double Value) const
    {
        const TAxisTicks& Up = m_layout.LeftTicks;
        return HeightKey | TColor(ViridisIndex((Value - Up.Minimum) / (Up.Maximum - Up.Minimum)));
    }

    // The colours of a band of Key. A series' shading is worked out once per colour: a
    // chart of a few colours looks each up again and again.
    TLineColours ColoursOf(TColor Key)
    {
        if (Key & HeightKey)
            return m_colours.AtHeight(int(Key & ~HeightKey));
        for (const auto& [Seed, Colours] : m_shaded)
            if (Seed == Key)
                return Colours;
        const TLineColours Colours = m_colours.Line(Key);
        if (m_shaded.size() < MaxShaded)
            m_shaded.emplace_back(Key, Colours);
        return Colours;
    }

    // Whether every value is finite and within the vertical scale.
    bool FitsTheScale(const TValueRange& Range) const
    {
        return Range.AllFinite &&
               (Range.Low > Range.High || (Range.Low >= m_layout.LeftTicks.Minimum &&
                                           Range.High <= m_layout.LeftTicks.Maximum));
    }

    // Points is how many corners the band gets written by index, or 0 when they are appended.
    void Open(TColor Color, std::size_t Points = 0)
    {
        m_open = true;
        m_color = Color;
        // The polygons swapped in from the band slot keep their capacity: no allocation
        // once the first frame has been built. They also keep last frame's size, which
        // is this frame's in a run: no zero-filling either. A back written by index is
        // sized once it is known to be made, one left out emptied.
        m_front.resize(Points);
        if (Points == 0)
            m_back.clear();
        m_keys.clear();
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
            const TLineColours Colours =
                ColoursOf(m_color == HeightKey && !m_keys.empty() ? m_keys.front() : m_color);
            m_fill = Colours.Fill;
            m_stroke = Colours.Stroke;
        }
        const std::size_t Turn = m_oneWay ? m_front.size() : NextTurn(0);
        const bool BackLeftOut = m_backLeftOut;
        m_oneWay = m_backLeftOut = false;
        if (Turn == m_front.size()) {
            // The usual case: the band already runs one way across the screen.
            TSceneBand& Band = NextBand();
            std::swap(Band.Front, m_front);
            std::swap(Band.Back, m_back);
            Band.BackLeftOut = BackLeftOut;
            m_scene.BacksLeftOut |= BackLeftOut;
            SegmentColours(Band, 0, Band.Front.size());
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
            Band.BackLeftOut = false;
            SegmentColours(Band, First, std::size_t(End));
        }
    }

    // The colours of segments First to End - 1 of the band just closed, by height; none for
    // a band of one colour.
    void SegmentColours(TSceneBand& Band, std::size_t First, std::size_t End)
    {
        Band.SegmentFills.clear();
        Band.SegmentStrokes.clear();
        if (m_color != HeightKey)
            return;
        for (std::size_t K = First; K + 1 < End && K < m_keys.size(); ++K) {
            const TLineColours& Colours = m_colours.AtHeight(int(m_keys[K] & ~HeightKey));
            Band.SegmentFills.push_back(Colours.Fill.rgb());
            Band.SegmentStrokes.push_back(Colours.Stroke.rgb());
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
        Band.Fill = m_fill;
        Band.Stroke = m_stroke;
        Band.Far = m_far;
        return Band;
    }

    // More colours than this are shaded afresh each time: a chart of that many is rare.
    static constexpr std::size_t MaxShaded = 32;

    const TChartLayout& m_layout;
    const TSceneColours& m_colours;
    TSeriesScene& m_scene;
    const bool m_byHeight;
    std::vector<std::pair<TColor, TLineColours>> m_shaded;
    int m_count = 0;
    int m_position = 0;
    double m_near = 0;
    double m_far = 0;
    bool m_open = false;
    const bool m_backsWhereFacesShow;
    // What is known of the open band: that it runs one way across the screen, and that its
    // back is left out.
    bool m_oneWay = false;
    bool m_backLeftOut = false;
    TColor m_color = clNone;
    TColor m_convertedColor = clNone;
    QColor m_fill;
    QColor m_stroke;
    std::vector<QPointF> m_front;
    std::vector<QPointF> m_back;
    std::vector<TColor> m_keys; // by height: each segment's key, in order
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

void BuildSeriesScene(std::span<const TSeriesSnapshot> Series, const TDataSummary& Data,
                      const TChartLayout& Layout, const TSceneColours& Colours, TSeriesScene& Scene,
                      TSceneBacks Backs)
{
    Scene.Clip = Layout.Clip;
    Scene.LineWidth = Colours.LineWidth;
    // Every band lies in the box: its values within the vertical scale or cut to it, its
    // points within the bottom axis' span, its slot within the depth.
    Scene.Reach = Layout.Projection.BoxReach(Layout.Box).value_or(QRectF());
    Scene.BacksLeftOut = false;
    TBandBuilder Builder(Layout, Colours, Backs, Scene);
    const int Count = int(Series.size());
    // The slots are planes across Z, so the farther from the eye along Z is painted first.
    // The eye may stand level with the middle slots (seen from a side): then the order
    // runs in from both ends, which the remoteness of each end decides.
    const double Strip = Count > 0 ? Layout.Box.Depth / Count : 0;
    const auto Remoteness = [&](int Position) {
        const TDepthSlot Slot = SeriesSlot(Layout, Count, Position);
        return Layout.Projection.PlaneRemoteness(2, Layout.DepthScaled ? (Slot.Near + Slot.Far) / 2
                                                                       : (Position + 0.5) * Strip);
    };
    for (int Front = 0, Back = Count - 1; Front <= Back;) {
        const bool BackFirst = Remoteness(Back) >= Remoteness(Front);
        const int Position = BackFirst ? Back-- : Front++;
        const TDepthSlot Slot = SeriesSlot(Layout, Count, Position);
        Builder.Series(Series[std::size_t(Position)], Data.Ranges[std::size_t(Position)], Position,
                       Slot.Near, Slot.Far);
    }
    Scene.BandCount = Builder.Count();
}

void CompleteBacks(std::span<const TSeriesSnapshot> Series, const TChartLayout& Layout,
                   TSeriesScene& Scene)
{
    if (!Scene.BacksLeftOut)
        return;
    const TRowPlace Place = RowPlace(Layout);
    for (int I = 0; I < Scene.BandCount; ++I) {
        TSceneBand& Band = Scene.Bands[std::size_t(I)];
        if (!Band.BackLeftOut)
            continue;
        // A band whose back was left out holds every point of its series, mapped at once.
        const std::span<const double> Values = Series[std::size_t(Band.Position)].Values;
        Band.Back.resize(Values.size());
        Layout.Projection.MapSeries(Place.X0, Place.DX, Values, Place.YScale, Place.YOffset,
                                    Band.Far, Band.Back.data());
        Band.BackLeftOut = false;
    }
    Scene.BacksLeftOut = false;
}
