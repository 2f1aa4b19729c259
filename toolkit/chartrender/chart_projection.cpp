// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_projection.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <type_traits>

namespace {

// The eye stands Size * (1 + EyeReach / Perspective) from the box centre: 15 percent
// puts it about 3 box sizes away, a moderate look, and even 100 percent keeps it
// outside the box (whose corners are at most 0.87 sizes from the centre).
constexpr double EyeReach = 30.0;

} // namespace

TChartProjection TChartProjection::Oblique(const TBox3& Box, const QRectF& Target, int Zoom,
                                           const QPointF& Pan, TFit Fit)
{
    TChartProjection P;
    P.m_x = {1, 0, 1, 0};
    P.m_y = {0, -1, -1, 0};
    P.m_w = {0, 0, 0, 1};
    P.m_depth = {0, 0, 1};
    // Lines of sight run along (1, 1, -1): the eye is right of, above and in front of it.
    P.m_eye = {1, 1, -1, 0};
    P.FitTo(Box, Target, Zoom, Pan, Fit);
    return P;
}

TChartProjection TChartProjection::Rotated(const TBox3& Box, const QRectF& Target, double Rotation,
                                           double Elevation, int Perspective, int Zoom,
                                           const QPointF& Pan, TFit Fit)
{
    // Order: move the box centre to the origin, turn about the vertical axis, tilt about
    // the horizontal axis, then divide by the distance from the eye. Each step is linear
    // in (X, Y, Z, 1), so the rows below compose all of them.
    const double Turn = (360.0 - Rotation) * std::numbers::pi / 180.0;
    const double Tilt = (360.0 - Elevation) * std::numbers::pi / 180.0;
    const double CR = std::cos(Turn), SR = std::sin(Turn);
    const double CE = std::cos(Tilt), SE = std::sin(Tilt);
    const double CX = Box.Width / 2, CY = Box.Height / 2, CZ = Box.Depth / 2;

    // Turn: x1 = x cos + z sin (the back moves right), z1 = -x sin + z cos.
    // Tilt: y2 = y cos + z1 sin (the back moves up), z2 = -y sin + z1 cos.
    const TRow ViewX{CR, 0, SR, -(CR * CX + SR * CZ)};
    const TRow ViewY{SE * -SR, CE, SE * CR, -(SE * -SR * CX + CE * CY + SE * CR * CZ)};
    const TRow ViewZ{CE * -SR, -SE, CE * CR, -(CE * -SR * CX - SE * CY + CE * CR * CZ)};

    // The eye looks down +z from EyeDistance in front of the centre; parallel when 0.
    const double Size = std::max({Box.Width, Box.Height, Box.Depth, 1e-9});
    const double InverseEye = Perspective > 0 ? 1.0 / (Size * (1.0 + EyeReach / Perspective)) : 0.0;

    TChartProjection P;
    for (std::size_t I = 0; I < 4; ++I) {
        P.m_x[I] = ViewX[I];
        P.m_y[I] = -ViewY[I];
        P.m_w[I] = ViewZ[I] * InverseEye;
    }
    P.m_w[3] += 1;
    P.m_depth = {ViewZ[0], ViewZ[1], ViewZ[2]};
    // The eye sits at view (0, 0, -1 / InverseEye): turned back, the centre minus the view
    // Z axis over InverseEye; scaled by InverseEye so the parallel view (0) is its limit.
    P.m_eye = {CX * InverseEye - ViewZ[0], CY * InverseEye - ViewZ[1], CZ * InverseEye - ViewZ[2],
               InverseEye};
    P.FitTo(Box, Target, Zoom, Pan, Fit);
    return P;
}

namespace {

// Row R of a projection applied to point I of a series at one depth: Base + I * PerIndex +
// Value * PerValue.
struct TLinear {
    double Base, PerIndex, PerValue;

    template <class T> [[nodiscard]] T At(T Index, T Value) const
    {
        return Base + Index * PerIndex + Value * PerValue;
    }
};

// The rows of X, Y and W along a series at one depth; in a parallel projection X and Y are
// already divided by W, which is the same everywhere.
struct TSeriesRows {
    TLinear X, Y, W;
    bool Perspective;
};

using TRow = std::array<double, 4>;

// The rows of a projection (X, Y and W applied to (X, Y, Z, 1)) along a series at Depth.
TSeriesRows SeriesRows(const TRow& RX, const TRow& RY, const TRow& RW, double X0, double DX,
                       double YScale, double YOffset, double Depth)
{
    const auto Along = [&](const TRow& R) {
        return TLinear{R[0] * X0 + R[1] * YOffset + R[2] * Depth + R[3], R[0] * DX, R[1] * YScale};
    };
    if (RW[0] == 0 && RW[1] == 0 && RW[2] == 0) {
        // In a parallel projection W is the same everywhere, so it divides the coefficients once.
        const auto Scaled = [&](const TRow& R) {
            const TLinear L = Along(R);
            return TLinear{L.Base / RW[3], L.PerIndex / RW[3], L.PerValue / RW[3]};
        };
        return {Scaled(RX), Scaled(RY), {}, false};
    }
    return {Along(RX), Along(RY), Along(RW), true};
}

template <bool Perspective> QPointF MapPoint(const TSeriesRows& R, double Index, double Value)
{
    if constexpr (Perspective) {
        const double W = 1 / R.W.At(Index, Value);
        return {R.X.At(Index, Value) * W, R.Y.At(Index, Value) * W};
    } else {
        return {R.X.At(Index, Value), R.Y.At(Index, Value)};
    }
}

// The steps, with one from a corner at LastX to one at X.
void Widen(TChartProjection::TSeriesSteps& E, double X, double LastX)
{
    const double Step = X - LastX;
    E.Least = std::min(E.Least, Step);
    E.Most = std::max(E.Most, Step);
    E.Unordered = E.Unordered || Step != Step;
}

#if defined(__GNUC__)
// Two doubles, added, multiplied and divided lane by lane as two doubles would be: GCC's and
// Clang's vector extension, SSE2 on x86-64 and NEON on ARM.
using TPair = double __attribute__((vector_size(16)));
using TMask = long long __attribute__((vector_size(16)));

TPair Both(double V)
{
    return TPair{V, V};
}

// X and Y into a point, as one store.
void Store(QPointF& Point, TPair XY)
{
    std::memcpy(static_cast<void*>(&Point), &XY, sizeof XY);
}

// Points I and I + 1 of Values, from I = 0 on while two are left; returns where it stopped.
// The steps are taken two at a time, lane 0's from the corner before.
template <bool Perspective>
std::size_t MapPairs(const TSeriesRows& R, std::span<const double> Values, QPointF* At,
                     TChartProjection::TSeriesSteps& E)
{
    TPair Least = Both(INFINITY), Most = Both(-INFINITY);
    TMask Unordered = {0, 0};
    TPair Index = {0, 1};
    TPair LastX = Both(0);
    const auto Row = [&](const TLinear& L, TPair Value) {
        return Both(L.Base) + Index * Both(L.PerIndex) + Value * Both(L.PerValue);
    };
    // Points I and I + 1; the first pair's step from a corner before it is nought.
    const auto Pair = [&](std::size_t I, auto First) {
        TPair Value;
        std::memcpy(&Value, &Values[I], sizeof Value);
        TPair X = Row(R.X, Value), Y = Row(R.Y, Value);
        if constexpr (Perspective) {
            const TPair W = 1 / Row(R.W, Value);
            X *= W;
            Y *= W;
        }
        // The first corner has none before it: its step is nought, which widens nothing.
        if constexpr (decltype(First)::value)
            LastX = Both(X[0]);
        const TPair Step = X - __builtin_shufflevector(LastX, X, 1, 2);
        LastX = X;
        Least = Step < Least ? Step : Least;
        Most = Most < Step ? Step : Most;
        Unordered |= Step != Step;
        Store(At[I], __builtin_shufflevector(X, Y, 0, 2));
        Store(At[I + 1], __builtin_shufflevector(X, Y, 1, 3));
        Index += 2;
    };
    std::size_t I = 0;
    if (Values.size() >= 2) {
        Pair(0, std::true_type());
        for (I = 2; I + 2 <= Values.size(); I += 2)
            Pair(I, std::false_type());
    }
    E.Least = std::min(Least[0], Least[1]);
    E.Most = std::max(Most[0], Most[1]);
    E.Unordered = Unordered[0] != 0 || Unordered[1] != 0;
    return I;
}
#endif

#if defined(__GNUC__) && defined(__x86_64__)
// Four doubles, in the 256-bit registers of AVX2, which most x86-64 processors since 2013
// have: the same operations lane by lane as MapPairs, on twice as many points an instruction.
// Only a function compiled for AVX2 touches them, and only once the processor is known to
// have it. No fused multiply-add, which would round differently, is asked for.
using TQuad = double __attribute__((vector_size(32)));
using TQuadMask = long long __attribute__((vector_size(32)));

#define GAUSSBELL_QUADS __attribute__((target("avx2")))

GAUSSBELL_QUADS inline TQuad All(double V)
{
    return TQuad{V, V, V, V};
}

GAUSSBELL_QUADS inline TQuad QuadRow(const TLinear& L, TQuad Index, TQuad Value)
{
    return All(L.Base) + Index * All(L.PerIndex) + Value * All(L.PerValue);
}

// Points I to I + 3 of Values into At, the steps taken as MapPairs takes them.
template <bool Perspective, bool First>
GAUSSBELL_QUADS inline void MapQuad(const TSeriesRows& R, const double* Values, QPointF* At,
                                    TQuad Index, TQuad& LastX, TQuad& Least, TQuad& Most,
                                    TQuadMask& Unordered)
{
    TQuad Value;
    std::memcpy(&Value, Values, sizeof Value);
    TQuad X = QuadRow(R.X, Index, Value), Y = QuadRow(R.Y, Index, Value);
    if constexpr (Perspective) {
        const TQuad W = 1 / QuadRow(R.W, Index, Value);
        X *= W;
        Y *= W;
    }
    // The first corner has none before it: its step is nought, which widens nothing.
    if constexpr (First)
        LastX = All(X[0]);
    const TQuad Step = X - __builtin_shufflevector(LastX, X, 3, 4, 5, 6);
    LastX = X;
    Least = Step < Least ? Step : Least;
    Most = Most < Step ? Step : Most;
    Unordered |= Step != Step;
    const TQuad Low = __builtin_shufflevector(X, Y, 0, 4, 1, 5);
    const TQuad High = __builtin_shufflevector(X, Y, 2, 6, 3, 7);
    std::memcpy(static_cast<void*>(At), &Low, sizeof Low);
    std::memcpy(static_cast<void*>(At + 2), &High, sizeof High);
}

// Points I to I + 3, from I = 0 on while four are left; returns where it stopped.
template <bool Perspective>
GAUSSBELL_QUADS std::size_t MapQuads(const TSeriesRows& R, std::span<const double> Values,
                                     QPointF* At, TChartProjection::TSeriesSteps& E)
{
    TQuad Least = All(INFINITY), Most = All(-INFINITY), LastX = All(0);
    TQuadMask Unordered = {0, 0, 0, 0};
    TQuad Index = {0, 1, 2, 3};
    std::size_t I = 0;
    if (Values.size() >= 4) {
        MapQuad<Perspective, true>(R, Values.data(), At, Index, LastX, Least, Most, Unordered);
        for (I = 4; I + 4 <= Values.size(); I += 4) {
            Index += 4;
            MapQuad<Perspective, false>(R, Values.data() + I, At + I, Index, LastX, Least, Most,
                                        Unordered);
        }
    }
    E.Least = std::min({Least[0], Least[1], Least[2], Least[3]});
    E.Most = std::max({Most[0], Most[1], Most[2], Most[3]});
    E.Unordered = (Unordered[0] | Unordered[1] | Unordered[2] | Unordered[3]) != 0;
    return I;
}
#undef GAUSSBELL_QUADS

bool QuadsAvailable()
{
    static const bool Available = __builtin_cpu_supports("avx2");
    return Available;
}
#else
bool QuadsAvailable()
{
    return false;
}
#endif

template <bool Perspective>
TChartProjection::TSeriesSteps MapAll(const TSeriesRows& R, std::span<const double> Values,
                                      QPointF* At, TChartProjection::TVectors Vectors)
{
    TChartProjection::TSeriesSteps E;
    std::size_t I = 0;
    const bool Quads = Vectors == TChartProjection::TVectors::Widest && QuadsAvailable();
#if defined(__GNUC__) && defined(__x86_64__)
    if (Quads)
        I = MapQuads<Perspective>(R, Values, At, E);
#endif
#if defined(__GNUC__)
    if (!Quads && Vectors != TChartProjection::TVectors::None)
        I = MapPairs<Perspective>(R, Values, At, E);
#endif
    for (; I < Values.size(); ++I) {
        At[I] = MapPoint<Perspective>(R, double(I), Values[I]);
        Widen(E, At[I].x(), I > 0 ? At[I - 1].x() : At[I].x());
    }
    return E;
}

} // namespace

TChartProjection::TSeriesSteps
TChartProjection::MapSeries(double X0, double DX, std::span<const double> Values, double YScale,
                            double YOffset, double Depth, QPointF* At, TVectors Vectors) const
{
    const TSeriesRows R = SeriesRows(m_x, m_y, m_w, X0, DX, YScale, YOffset, Depth);
    return R.Perspective ? MapAll<true>(R, Values, At, Vectors)
                         : MapAll<false>(R, Values, At, Vectors);
}

bool TChartProjection::WidestVectorsAreQuads()
{
    return QuadsAvailable();
}

QPointF TChartProjection::MapSeriesPoint(double X0, double DX, std::size_t Index, double Value,
                                         double YScale, double YOffset, double Depth) const
{
    const TSeriesRows R = SeriesRows(m_x, m_y, m_w, X0, DX, YScale, YOffset, Depth);
    return R.Perspective ? MapPoint<true>(R, double(Index), Value)
                         : MapPoint<false>(R, double(Index), Value);
}

std::optional<QRectF> TChartProjection::BoxReach(const TBox3& Box) const
{
    double Left = INFINITY, Right = -INFINITY, Top = INFINITY, Bottom = -INFINITY;
    for (const double X : {0.0, Box.Width})
        for (const double Y : {0.0, Box.Height})
            for (const double Z : {0.0, Box.Depth}) {
                // W is linear: positive at every corner, it is positive all over the box.
                if (!(m_w[0] * X + m_w[1] * Y + m_w[2] * Z + m_w[3] > 0))
                    return std::nullopt;
                const QPointF P = Map(X, Y, Z);
                Left = std::min(Left, P.x());
                Right = std::max(Right, P.x());
                Top = std::min(Top, P.y());
                Bottom = std::max(Bottom, P.y());
            }
    return QRectF(QPointF(Left, Top), QPointF(Right, Bottom));
}

TPoint3 TChartProjection::Unmap(const QPointF& Device, double Z) const
{
    // Map(X, Y, Z) = Device means  x.P - Dx w.P = 0  and  y.P - Dy w.P = 0: two linear
    // equations in X and Y once Z is fixed.
    const double A = m_x[0] - Device.x() * m_w[0], B = m_x[1] - Device.x() * m_w[1];
    const double C = m_y[0] - Device.y() * m_w[0], D = m_y[1] - Device.y() * m_w[1];
    const double E = -(m_x[2] * Z + m_x[3] - Device.x() * (m_w[2] * Z + m_w[3]));
    const double F = -(m_y[2] * Z + m_y[3] - Device.y() * (m_w[2] * Z + m_w[3]));
    const double Det = A * D - B * C;
    return {(E * D - B * F) / Det, (A * F - E * C) / Det, Z};
}

void TChartProjection::FitTo(const TBox3& Box, const QRectF& Target, int Zoom, const QPointF& Pan,
                             TFit Fit)
{
    double Left = INFINITY, Right = -INFINITY, Top = INFINITY, Bottom = -INFINITY;
    for (const double X : {0.0, Box.Width})
        for (const double Y : {0.0, Box.Height})
            for (const double Z : {0.0, Box.Depth}) {
                const QPointF P = Map(X, Y, Z);
                Left = std::min(Left, P.x());
                Right = std::max(Right, P.x());
                Top = std::min(Top, P.y());
                Bottom = std::max(Bottom, P.y());
            }
    const double ZoomFactor = Zoom / 100.0;
    double SX = Right > Left ? Target.width() / (Right - Left) * ZoomFactor : 1.0;
    double SY = Bottom > Top ? Target.height() / (Bottom - Top) * ZoomFactor : 1.0;
    // The tighter of the two, both ways. (A box of some depth has an extent both ways from
    // every side.)
    if (Fit == TFit::Proportional)
        SX = SY = std::min(SX, SY);
    // Device = centre of Target + S * (projected - centre of the corners), applied to the
    // numerators: x' = (SX x + (OX) w) / w.
    const double OX = Target.center().x() + Pan.x() - SX * (Left + Right) / 2;
    const double OY = Target.center().y() + Pan.y() - SY * (Top + Bottom) / 2;
    for (std::size_t I = 0; I < 4; ++I) {
        m_x[I] = SX * m_x[I] + OX * m_w[I];
        m_y[I] = SY * m_y[I] + OY * m_w[I];
    }
}
