// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

void TChartProjection::MapSeries(double X0, double DX, std::span<const double> Values,
                                 double YScale, double YOffset, double Near, double Far,
                                 QPointF* AtNear, QPointF* AtFar) const
{
    // Row R applied to point I at depth Z: R0 + I * RI + Value * RV.
    struct TLinear {
        double Base, PerIndex, PerValue;
    };
    const auto Along = [&](const TRow& R, double Z) {
        return TLinear{R[0] * X0 + R[1] * YOffset + R[2] * Z + R[3], R[0] * DX, R[1] * YScale};
    };
    const std::size_t Count = Values.size();
    if (m_w[0] == 0 && m_w[1] == 0 && m_w[2] == 0) {
        // In a parallel projection W is the same everywhere, so it divides the coefficients once.
        const auto Scaled = [&](const TRow& R, double Z) {
            const TLinear L = Along(R, Z);
            return TLinear{L.Base / m_w[3], L.PerIndex / m_w[3], L.PerValue / m_w[3]};
        };
        const TLinear NX = Scaled(m_x, Near), NY = Scaled(m_y, Near);
        const TLinear FX = Scaled(m_x, Far), FY = Scaled(m_y, Far);
        for (std::size_t I = 0; I < Count; ++I) {
            const double Index = double(I), Value = Values[I];
            AtNear[I] = {NX.Base + Index * NX.PerIndex + Value * NX.PerValue,
                         NY.Base + Index * NY.PerIndex + Value * NY.PerValue};
            AtFar[I] = {FX.Base + Index * FX.PerIndex + Value * FX.PerValue,
                        FY.Base + Index * FY.PerIndex + Value * FY.PerValue};
        }
        return;
    }
    const TLinear NX = Along(m_x, Near), NY = Along(m_y, Near), NW = Along(m_w, Near);
    const TLinear FX = Along(m_x, Far), FY = Along(m_y, Far), FW = Along(m_w, Far);
    for (std::size_t I = 0; I < Count; ++I) {
        const double Index = double(I), Value = Values[I];
        const double WN = 1 / (NW.Base + Index * NW.PerIndex + Value * NW.PerValue);
        const double WF = 1 / (FW.Base + Index * FW.PerIndex + Value * FW.PerValue);
        AtNear[I] = {(NX.Base + Index * NX.PerIndex + Value * NX.PerValue) * WN,
                     (NY.Base + Index * NY.PerIndex + Value * NY.PerValue) * WN};
        AtFar[I] = {(FX.Base + Index * FX.PerIndex + Value * FX.PerValue) * WF,
                    (FY.Base + Index * FY.PerIndex + Value * FY.PerValue) * WF};
    }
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
