// SPDX-License-Identifier: GPL-3.0-or-later
// The 3-D box projection: where the corners go, depth order, and its inverse.
#include "chart_projection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Box and Target have the same width and height, so an unrotated parallel view maps one box unit
// to one pixel. Target starts at (40, 30) instead of the origin, so a mapping that forgets the
// offset fails. Its right edge is 340 and its bottom 210.
const TBox3 Box{300, 180, 27};
const QRectF Target(40, 30, 300, 180);

// With Oblique set, Make ignores the other three numbers. Angles are in degrees, and Perspective 0
// means a parallel view.
struct TView {
    const char* Name;
    bool Oblique;
    double Rotation;
    double Elevation;
    int Perspective;
};

// Tests pick entries by index (0, 1 and 2), so add new views at the end. The second and last
// entries describe the same direction, as 345 and -15 degrees differ by a full turn.
const TView Views[] = {
    {"oblique", true, 0, 0, 0},
    {"the program's view", false, 345, 345, 15},
    {"straight at the front, parallel", false, 360, 360, 0},
    {"from the right and high, strong perspective", false, 320, 330, 60},
    {"angles given below zero", false, -15, -15, 15},
};

TChartProjection Make(const TView& V, int Zoom = 100)
{
    return V.Oblique ? TChartProjection::Oblique(Box, Target, Zoom)
                     : TChartProjection::Rotated(Box, Target, V.Rotation, V.Elevation,
                                                 V.Perspective, Zoom);
}

// Gives the eight corners with Z changing fastest, so each front corner is followed by the one
// straight behind it.
std::vector<TPoint3> Corners()
{
    std::vector<TPoint3> C;
    for (const double X : {0.0, Box.Width})
        for (const double Y : {0.0, Box.Height})
            for (const double Z : {0.0, Box.Depth})
                C.push_back({X, Y, Z});
    return C;
}

TEST(Projection, TheBoxFillsTheTargetAtFullZoom)
{
    for (const TView& V : Views) {
        SCOPED_TRACE(V.Name);
        const TChartProjection P = Make(V);
        // Starting from the infinities lets the first corner replace all four bounds. The box must
        // touch all four sides of the target, not just the tighter pair that a uniform scale would
        // reach.
        double Left = INFINITY, Right = -INFINITY, Top = INFINITY, Bottom = -INFINITY;
        for (const TPoint3& C : Corners()) {
            const QPointF D = P.Map(C);
            Left = std::min(Left, D.x());
            Right = std::max(Right, D.x());
            Top = std::min(Top, D.y());
            Bottom = std::max(Bottom, D.y());
        }
        // Tolerance: a few ulps of the pixel coordinates.
        EXPECT_NEAR(Left, Target.left(), 1e-9);
        EXPECT_NEAR(Right, Target.right(), 1e-9);
        EXPECT_NEAR(Top, Target.top(), 1e-9);
        EXPECT_NEAR(Bottom, Target.bottom(), 1e-9);
    }
}

TEST(Projection, ZoomScalesAboutTheTargetCentre)
{
    // At 50 percent the box must stay within the middle half of the target: x from 40 + 75 = 115
    // to 265, y from 30 + 45 = 75 to 165.
    const TChartProjection P = Make(Views[1], 50);
    for (const TPoint3& C : Corners()) {
        const QPointF D = P.Map(C);
        EXPECT_GE(D.x(), Target.left() + Target.width() / 4 - 1e-9);
        EXPECT_LE(D.x(), Target.right() - Target.width() / 4 + 1e-9);
        EXPECT_GE(D.y(), Target.top() + Target.height() / 4 - 1e-9);
        EXPECT_LE(D.y(), Target.bottom() - Target.height() / 4 + 1e-9);
    }
}

TEST(Projection, UpIsUpAndRightIsRight)
{
    for (const TView& V : Views) {
        SCOPED_TRACE(V.Name);
        const TChartProjection P = Make(V);
        // Box heights grow upwards but screen y grows downwards, so the higher point has the
        // smaller y.
        EXPECT_LT(P.Map(0, Box.Height, 0).y(), P.Map(0, 0, 0).y());
        EXPECT_GT(P.Map(Box.Width, 0, 0).x(), P.Map(0, 0, 0).x());
    }
}

TEST(Projection, TheBackIsFartherThanTheFront)
{
    for (const TView& V : Views) {
        SCOPED_TRACE(V.Name);
        const TChartProjection P = Make(V);
        for (const TPoint3& C : Corners()) {
            // Each front corner is compared with the point at the same X and Y on the back face. A
            // larger ViewDepth means farther from the viewer.
            if (C.Z == 0) {
                EXPECT_GT(P.ViewDepth(C.X, C.Y, Box.Depth), P.ViewDepth(C.X, C.Y, 0));
            }
        }
    }
}

TEST(Projection, TheProgramsViewShowsTheBackUpAndToTheRight)
{
    for (const TView& V : {Views[0], Views[1]}) {
        SCOPED_TRACE(V.Name);
        const TChartProjection P = Make(V);
        const QPointF Front = P.Map(0, 0, 0), Back = P.Map(0, 0, Box.Depth);
        EXPECT_GT(Back.x(), Front.x());
        EXPECT_LT(Back.y(), Front.y());
    }
}

TEST(Projection, StraightAtTheFrontTheFrontFaceIsTheTarget)
{
    // The bottom front left corner (0, 0, 0) lands on (40, 210), and the opposite front corner
    // (300, 180, 0) on (340, 30).
    const TChartProjection P = Make(Views[2]);
    // Tolerance: rounding of the angle functions at 0 degrees.
    EXPECT_NEAR(P.Map(0, 0, 0).x(), Target.left(), 1e-9);
    EXPECT_NEAR(P.Map(0, 0, 0).y(), Target.bottom(), 1e-9);
    EXPECT_NEAR(P.Map(Box.Width, Box.Height, 0).x(), Target.right(), 1e-9);
    EXPECT_NEAR(P.Map(Box.Width, Box.Height, 0).y(), Target.top(), 1e-9);
}

TEST(Projection, PerspectiveShrinksTheFartherFace)
{
    // A full turn of both angles leaves the box facing the viewer, so any difference in width
    // comes from perspective alone.
    const TView Front{"front, with perspective", false, 360, 360, 40};
    const TChartProjection P = Make(Front);
    const double NearWidth = P.Map(Box.Width, 0, 0).x() - P.Map(0, 0, 0).x();
    const double FarWidth = P.Map(Box.Width, 0, Box.Depth).x() - P.Map(0, 0, Box.Depth).x();
    EXPECT_LT(FarWidth, NearWidth);
    // A width of zero or less would mean the back face had collapsed or been mirrored.
    EXPECT_GT(FarWidth, 0);
}

TEST(Projection, UnmapInvertsMap)
{
    // The last point lies outside the box, left of it and above its top, so the inverse must hold
    // there too.
    const TPoint3 Points[] = {{0, 0, 0}, {300, 180, 27}, {123.4, 56.7, 8.9}, {-20, 200, 13.5}};
    for (const TView& V : Views) {
        SCOPED_TRACE(V.Name);
        const TChartProjection P = Make(V);
        for (const TPoint3& Point : Points) {
            // A screen point fits a whole line of box points. Passing the depth picks one, leaving
            // two equations for X and Y.
            const TPoint3 Back = P.Unmap(P.Map(Point), Point.Z);
            // Tolerance: double rounding through a 3 x 4 map and a 2 x 2 solve.
            EXPECT_NEAR(Back.X, Point.X, 1e-7);
            EXPECT_NEAR(Back.Y, Point.Y, 1e-7);
        }
    }
}

// A series' corners, mapped all at once, are the points Map gives one by one, at both
// depths, in parallel views and in perspective.
TEST(Projection, MapSeriesIsMapAlongARow)
{
    // The values reach beyond the box: -3 gives a height of -3 * 30 - 4 = -94, and 12.5 gives 371
    // against a box height of 180.
    const std::vector<double> Values{0, 0.4, -3, 1e-300, 12.5, 7};
    const double X0 = 17, DX = 2.5, YScale = 30, YOffset = -4, Near = 3, Far = 9;
    for (const TView& V : Views) {
        SCOPED_TRACE(V.Name);
        const TChartProjection P = Make(V, 250);
        // MapSeries gets bare pointers, so both arrays must already hold one point per value.
        std::vector<QPointF> AtNear(Values.size()), AtFar(Values.size());
        P.MapSeries(X0, DX, Values, YScale, YOffset, Near, Far, AtNear.data(), AtFar.data());
        for (std::size_t I = 0; I < Values.size(); ++I) {
            const double X = X0 + double(I) * DX, Y = Values[I] * YScale + YOffset;
            for (const auto& [Depth, Got] :
                 {std::pair{Near, AtNear[I]}, std::pair{Far, AtFar[I]}}) {
                const QPointF Want = P.Map(X, Y, Depth);
                EXPECT_NEAR(Got.x(), Want.x(), 1e-9) << "point " << I << " at depth " << Depth;
                EXPECT_NEAR(Got.y(), Want.y(), 1e-9) << "point " << I << " at depth " << Depth;
            }
        }
    }
}

} // namespace
