// SPDX-License-Identifier: GPL-3.0-or-later
// Plane geometry the scenes, the layout and the pick share: distances and sides, cutting
// lines and polygons to a rectangle, outlines and the overlap of a box with one, a quad's
// orientation on screen.
#pragma once

#include <QLineF>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <cmath>
#include <vector>

[[nodiscard]] inline double Distance(const QPointF& A, const QPointF& B)
{
    return std::hypot(A.x() - B.x(), A.y() - B.y());
}

// The cross product of O->A and O->B: its sign tells on which side of the line from O
// through A the point B lies, 0 on it.
[[nodiscard]] inline double Cross(const QPointF& O, const QPointF& A, const QPointF& B)
{
    return (A.x() - O.x()) * (B.y() - O.y()) - (A.y() - O.y()) * (B.x() - O.x());
}

// Line cut to Clip (Liang and Barsky); false when nothing of it is inside.
[[nodiscard]] bool ClipLine(QLineF& Line, const QRectF& Clip);

// Polygon cut to Clip; most polygons need no cutting and come back as they are.
[[nodiscard]] QPolygonF ClipPolygon(const QPolygonF& Polygon, const QRectF& Clip);

// The unit vector square to Edge on screen, pointing away from Centre; Fallback when the
// edge is seen end on.
[[nodiscard]] QPointF Outward(const QLineF& Edge, const QPointF& Centre, const QPointF& Fallback);

// The convex hull of Points, anticlockwise on screen (Andrew's monotone chain).
[[nodiscard]] std::vector<QPointF> ConvexHull(std::vector<QPointF> Points);

// Whether Box and the convex Hull overlap: no edge of either separates them.
[[nodiscard]] bool Overlaps(const QRectF& Box, const std::vector<QPointF>& Hull);

// Twice the signed area of the quad ABCD: its sign is its orientation on screen.
[[nodiscard]] inline double QuadArea(const QPointF& A, const QPointF& B, const QPointF& C,
                                     const QPointF& D)
{
    const auto Cross = [](const QPointF& U, const QPointF& V) {
        return U.x() * V.y() - U.y() * V.x();
    };
    return Cross(A, B) + Cross(B, C) + Cross(C, D) + Cross(D, A);
}
