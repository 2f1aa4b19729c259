// SPDX-License-Identifier: GPL-3.0-or-later
// Maps the chart's 3-D box to the paint device. The box spans X 0 ... Width (left to
// right), Y 0 ... Height (bottom to top) and Z 0 ... Depth (front to back), in pixel-like
// units; Map gives device coordinates (Y down). A copyable value: built once per layout,
// then Map is a handful of multiplications and one division.
#pragma once

#include <QPointF>
#include <QRectF>

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>

struct TPoint3 {
    double X = 0;
    double Y = 0;
    double Z = 0;
};

struct TBox3 {
    double Width = 1;
    double Height = 1;
    double Depth = 0;
};

class TChartProjection {
public:
    // Maps X and Y as they are (Y flipped so that it goes up) and ignores Z.
    TChartProjection() = default;

    // How the box's corners are fitted to the target: stretched to fill it across and down,
    // or scaled alike both ways, keeping the box's proportions, until they fill it one way.
    enum class TFit { Fill, Proportional };

    // The oblique view: one unit of depth moves a point one unit right and one unit up.
    // Fitted to Target, then scaled by Zoom percent about its centre and moved by Pan.
    [[nodiscard]] static TChartProjection Oblique(const TBox3& Box, const QRectF& Target, int Zoom,
                                                  const QPointF& Pan = {}, TFit Fit = TFit::Fill);
    // The box turned by Rotation about its vertical axis and tilted by Elevation (degrees;
    // 360 or 0 face the front, 345 shows it from the right and from above, 270 from
    // straight above), seen with Perspective percent (0: parallel), fitted to Target,
    // scaled by Zoom percent about its centre and moved by Pan.
    [[nodiscard]] static TChartProjection Rotated(const TBox3& Box, const QRectF& Target,
                                                  double Rotation, double Elevation,
                                                  int Perspective, int Zoom,
                                                  const QPointF& Pan = {}, TFit Fit = TFit::Fill);

    [[nodiscard]] QPointF Map(double X, double Y, double Z) const
    {
        const double W = m_w[0] * X + m_w[1] * Y + m_w[2] * Z + m_w[3];
        return {(m_x[0] * X + m_x[1] * Y + m_x[2] * Z + m_x[3]) / W,
                (m_y[0] * X + m_y[1] * Y + m_y[2] * Z + m_y[3]) / W};
    }
    [[nodiscard]] QPointF Map(const TPoint3& P) const { return Map(P.X, P.Y, P.Z); }

    // (X, Y) at depths Near and Far, sharing the work of X and Y: series bands need both.
    void MapAtDepths(double X, double Y, double Near, double Far, QPointF& AtNear,
                     QPointF& AtFar) const
    {
        const double NX = m_x[0] * X + m_x[1] * Y + m_x[3];
        const double NY = m_y[0] * X + m_y[1] * Y + m_y[3];
        const double NW = m_w[0] * X + m_w[1] * Y + m_w[3];
        const double WN = 1 / (NW + m_w[2] * Near), WF = 1 / (NW + m_w[2] * Far);
        AtNear = {(NX + m_x[2] * Near) * WN, (NY + m_y[2] * Near) * WN};
        AtFar = {(NX + m_x[2] * Far) * WF, (NY + m_y[2] * Far) * WF};
    }

    // What MapSeries tells of the corners it wrote: the least and the most X grew by
    // from one corner to the next, and whether a step was not a number.
    struct TSeriesSteps {
        double Least = INFINITY;
        double Most = -INFINITY;
        bool Unordered = false;
    };

    // The points (X0 + I * DX, Values[I] * YScale + YOffset) at Depth, for every I, into
    // At: a series band's corners, most of a frame's geometry. Along a band only I and the
    // value vary, so each coordinate is a sum of two products, and a parallel view needs no
    // division at all. Several points at a time (Vectors), with the same operations in the
    // same order as one at a time: four where the processor has AVX2, else two where the
    // compiler offers vectors of two doubles.
    enum class TVectors { Widest, Pairs, None };
    TSeriesSteps MapSeries(double X0, double DX, std::span<const double> Values, double YScale,
                           double YOffset, double Depth, QPointF* At,
                           TVectors Vectors = TVectors::Widest) const;
    // Whether MapSeries takes four points at a time on this processor.
    [[nodiscard]] static bool WidestVectorsAreQuads();
    // The point MapSeries gives for a value at Index, bit for bit.
    [[nodiscard]] QPointF MapSeriesPoint(double X0, double DX, std::size_t Index, double Value,
                                         double YScale, double YOffset, double Depth) const;

    // The bounds of Box's corners as mapped, which hold every point of the box, when the
    // whole box lies in front of the eye (the mapping takes lines to lines there, and the
    // box to within its corners); none where part of it does not.
    [[nodiscard]] std::optional<QRectF> BoxReach(const TBox3& Box) const;

    // Distance from the viewer along the line of sight, up to scale and offset: larger is
    // farther. The painting order comes from PlaneRemoteness; this measures it from outside.
    [[nodiscard]] double ViewDepth(double X, double Y, double Z) const
    {
        return m_depth[0] * X + m_depth[1] * Y + m_depth[2] * Z;
    }

    // Whether the eye is on the far side of the plane where box coordinate Axis (0: X,
    // 1: Y, 2: Z) equals Value, or in it: the walls go on the other side. For a parallel
    // view the eye is infinitely far off in its direction.
    [[nodiscard]] bool EyeBeyond(int Axis, double Value) const
    {
        return m_eye[std::size_t(Axis)] - Value * m_eye[3] >= 0;
    }

    // How far the plane where box coordinate Axis equals Value lies from the eye, along
    // that axis: larger is farther. Planes of one axis are painted far to near by this.
    [[nodiscard]] double PlaneRemoteness(int Axis, double Value) const
    {
        const double Toward = m_eye[std::size_t(Axis)];
        if (m_eye[3] == 0) // parallel: the eye lies infinitely far off along Toward
            return -Value * Toward;
        return std::abs(Value - Toward / m_eye[3]);
    }

    // The point of the plane at depth Z that maps to Device: the inverse of Map for tests
    // and hit testing.
    [[nodiscard]] TPoint3 Unmap(const QPointF& Device, double Z) const;

private:
    using TRow = std::array<double, 4>;

    // Device X and Y numerators and their common denominator, as rows applied to
    // (X, Y, Z, 1).
    TRow m_x{1, 0, 0, 0};
    TRow m_y{0, -1, 0, 0};
    TRow m_w{0, 0, 0, 1};
    std::array<double, 3> m_depth{0, 0, 1};
    // The eye in box coordinates, homogeneous: (X, Y, Z, 1) scaled, or for a parallel
    // view (direction towards the eye, 0).
    std::array<double, 4> m_eye{0, 0, -1, 0};

    // Scales and moves the device rows so the box's corners fill Target as Fit says, then
    // zooms and pans.
    void FitTo(const TBox3& Box, const QRectF& Target, int Zoom, const QPointF& Pan, TFit Fit);
};
