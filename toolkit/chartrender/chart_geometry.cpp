// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_geometry.h"

#include <algorithm>
#include <cmath>

// Cuts lines and polygons to a rectangle, finds an edge's outward normal, and tests a box against
// a convex outline, with no state kept between calls. Overlaps relies on the winding ConvexHull
// produces, with Cross positive towards the inside of an edge, so points in another order give
// wrong answers. ClipLine changes its argument in place, but leaves it untouched when it returns
// false.
bool ClipLine(QLineF& Line, const QRectF& Clip)
{
    // The part kept runs from T0 to T1 along the line: X from -10 to 30 against a clip of 0 to 20
    // gives 0.25 and 0.75.
    double T0 = 0, T1 = 1;
    const double DX = Line.dx(), DY = Line.dy();
    const double P[4] = {-DX, DX, -DY, DY};
    const double Q[4] = {Line.x1() - Clip.left(), Clip.right() - Line.x1(), Line.y1() - Clip.top(),
                         Clip.bottom() - Line.y1()};
    for (int K = 0; K < 4; ++K) {
        // Parallel to this side, the line never crosses it: it is wholly out or not limited here,
        // and dividing would be by zero.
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

QPolygonF ClipPolygon(const QPolygonF& Polygon, const QRectF& Clip)
{
    if (Clip.contains(Polygon.boundingRect()))
        return Polygon;
    return Polygon.intersected(QPolygonF(Clip));
}

QPointF Outward(const QLineF& Edge, const QPointF& Centre, const QPointF& Fallback)
{
    const double Length = Edge.length();
    if (Length < 1e-6)
        return Fallback;
    QPointF Out(-Edge.dy() / Length, Edge.dx() / Length);
    // A positive product means the normal points towards Centre.
    if (QPointF::dotProduct(Out, Centre - Edge.p1()) > 0)
        Out = -Out;
    return Out;
}

std::vector<QPointF> ConvexHull(std::vector<QPointF> P)
{
    if (P.empty())
        return P;
    std::sort(P.begin(), P.end(), [](const QPointF& A, const QPointF& B) {
        return A.x() < B.x() || (A.x() == B.x() && A.y() < B.y());
    });
    std::vector<QPointF> Hull(2 * P.size());
    std::size_t K = 0;
    for (std::size_t I = 0; I < P.size(); ++I) {
        // Popping on 0 too drops points in the middle of a straight edge.
        while (K >= 2 && Cross(Hull[K - 2], Hull[K - 1], P[I]) <= 0)
            --K;
        Hull[K++] = P[I];
    }
    // Lower stops the way back from popping the first chain.
    for (std::size_t I = P.size() - 1, Lower = K + 1; I-- > 0;) {
        while (K >= Lower && Cross(Hull[K - 2], Hull[K - 1], P[I]) <= 0)
            --K;
        Hull[K++] = P[I];
    }
    // The way back ends on the starting point again, so the last entry goes.
    Hull.resize(K > 1 ? K - 1 : K);
    return Hull;
}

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
    // The box's own sides are tried first; merely touching counts as clear.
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
