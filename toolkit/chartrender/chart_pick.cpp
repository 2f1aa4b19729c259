// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_pick.h"

#include "chart_geometry.h"
#include "chart_point_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The winding number of the quad A B C D round At: a folded quad covers both its lobes.
int Winding(const QPointF (&Quad)[4], const QPointF& At)
{
    // Each edge that crosses At's level adds or takes one by its direction, so the two lobes of a
    // folded quad count with opposite signs and both end up nonzero.
    int Winding = 0;
    for (int I = 0; I < 4; ++I) {
        const QPointF& A = Quad[I];
        const QPointF& B = Quad[(I + 1) % 4];
        // The lower bound is inclusive and the upper one strict, so a corner exactly at At's level
        // counts once: with edges 0 to 10 and 10 to 20 and At at 10, only the second counts. Level
        // edges never count.
        if (A.y() <= At.y()) {
            if (B.y() > At.y() && Cross(A, B, At) > 0)
                ++Winding;
        } else if (B.y() <= At.y() && Cross(A, B, At) < 0) {
            --Winding;
        }
    }
    return Winding;
}

QPointF NearestOnSegment(const QPointF& A, const QPointF& B, const QPointF& At)
{
    const QPointF AB = B - A;
    const double Length2 = QPointF::dotProduct(AB, AB);
    // Coinciding ends would make the division below 0 / 0.
    if (Length2 <= 0)
        return A;
    // The clamp keeps the foot of the perpendicular on the segment: for A (0, 0), B (10, 0) and At
    // (14, 3), 140 / 100 is cut to 1, which gives B.
    const double T = std::clamp(QPointF::dotProduct(At - A, AB) / Length2, 0.0, 1.0);
    return A + T * AB;
}

struct TBounds {
    // Starting inside out, the first Add sets all four sides, and bounds without a point contain
    // nothing.
    double Left = INFINITY;
    double Right = -INFINITY;
    double Top = INFINITY;
    double Bottom = -INFINITY;

    void Add(const QPointF& P)
    {
        Left = std::min(Left, P.x());
        Right = std::max(Right, P.x());
        Top = std::min(Top, P.y());
        Bottom = std::max(Bottom, P.y());
    }
    [[nodiscard]] bool Contains(const QPointF& P) const
    {
        return P.x() >= Left && P.x() <= Right && P.y() >= Top && P.y() <= Bottom;
    }
};

TBounds BandBounds(const TSceneBand& Band)
{
    // The corners of a band's quads all come from these two edges, so a point outside the bounds
    // cannot be covered by the face.
    TBounds Bounds;
    for (const QPointF& P : Band.Front)
        Bounds.Add(P);
    for (const QPointF& P : Band.Back)
        Bounds.Add(P);
    return Bounds;
}

// A stretch of line within reach of the pointer.
struct TCandidate {
    // An index into the scene's bands, which is the paint order, not the series' Position.
    int Band = 0;
    double Distance = 0;
    QPointF OnLine;
};

// Of the series at Position, the drawn point nearest OnLine on screen.
int NearestPoint(const TChartLayout& Layout, std::span<const TSeriesSnapshot> Series,
                 const QRectF& Clip, int Position, const QPointF& OnLine)
{
    const std::span<const double> Values = Series[std::size_t(Position)].Values;
    const TAxisTicks& Up = Layout.LeftTicks;
    int Nearest = -1;
    double NearestDistance = INFINITY;
    for (int I = 0; I < int(Values.size()); ++I) {
        const double Value = Values[std::size_t(I)];
        // Points off the scale or out of the plot area are not drawn.
        if (!std::isfinite(Value) || Value < Up.Minimum || Value > Up.Maximum)
            continue;
        const QPointF P = DrawnPoint(Layout, int(Series.size()), Position, I, Value);
        if (Clip.isValid() && !Clip.contains(P))
            continue;
        // Strictly less, so of two points equally near the lower index stays.
        if (const double D = Distance(P, OnLine); D < NearestDistance) {
            NearestDistance = D;
            Nearest = I;
        }
    }
    return Nearest;
}

} // namespace

QPointF DrawnPoint(const TChartLayout& Layout, int SeriesCount, int Position, int Index,
                   double Value)
{
    return Layout.Projection.Map(BoxX(Layout, Index), BoxY(Layout, Value),
                                 SeriesSlot(Layout, SeriesCount, Position).Near);
}

bool FaceCovers(const TSceneBand& Band, const QPointF& At)
{
    const std::vector<QPointF>& F = Band.Front;
    const std::vector<QPointF>& B = Band.Back;
    // Written as K + 1 < size because size - 1 would wrap round for an empty band. Back needs a
    // corner for each one in Front.
    for (std::size_t K = 0; K + 1 < F.size(); ++K) {
        // Along the front and home along the back, so that the four corners form a closed loop.
        const QPointF Quad[4] = {F[K], F[K + 1], B[K + 1], B[K]};
        // Most quads lie wholly to one side of At: four comparisons rule them out.
        if ((Quad[0].x() < At.x() && Quad[1].x() < At.x() && Quad[2].x() < At.x() &&
             Quad[3].x() < At.x()) ||
            (Quad[0].x() > At.x() && Quad[1].x() > At.x() && Quad[2].x() > At.x() &&
             Quad[3].x() > At.x()))
            continue;
        if (Winding(Quad, At) != 0)
            return true;
    }
    return false;
}

TPickedPoint PickPoint(const TSeriesScene& Scene, const TChartLayout& Layout,
                       std::span<const TSeriesSnapshot> Series, const QPointF& At, double Reach)
{
    const QRectF& Clip = Scene.Clip;
    // Widened by Reach, since a pointer 3 pixels outside the plot area can still be within 4 of a
    // line inside it.
    if (Clip.isValid() && !Clip.adjusted(-Reach, -Reach, Reach, Reach).contains(At))
        return {};
    const double Left = At.x() - Reach, Right = At.x() + Reach;
    const double Top = At.y() - Reach, Bottom = At.y() + Reach;
    // All stretches within reach are kept, not just the nearest, because the nearest may turn out
    // to be hidden.
    std::vector<TCandidate> Candidates;
    for (int I = 0; I < Scene.BandCount; ++I) {
        const TSceneBand& Band = Scene.Bands[std::size_t(I)];
        const auto Consider = [&](const QPointF& A, const QPointF& B) {
            if (std::max(A.x(), B.x()) < Left || std::min(A.x(), B.x()) > Right ||
                std::max(A.y(), B.y()) < Top || std::min(A.y(), B.y()) > Bottom)
                return;
            const QPointF OnLine = NearestOnSegment(A, B, At);
            const double D = Distance(OnLine, At);
            if (D <= Reach && (!Clip.isValid() || Clip.contains(OnLine)))
                Candidates.push_back({I, D, OnLine});
        };
        const std::vector<QPointF>& F = Band.Front;
        if (F.size() == 1)
            Consider(F[0], Band.Back[0]); // a single point is drawn across its slot
        for (std::size_t K = 0; K + 1 < F.size(); ++K)
            Consider(F[K], F[K + 1]);
    }
    if (Candidates.empty())
        return {};
    // Nearest first, so the first candidate to pass the tests below wins. At equal distance in
    // bands 1 and 5, band 5, painted later, is tried first.
    std::sort(Candidates.begin(), Candidates.end(), [](const TCandidate& A, const TCandidate& B) {
        return A.Distance < B.Distance || (A.Distance == B.Distance && A.Band > B.Band);
    });
    // The bounds of the bands that could hide a candidate: those painted after the
    // farthest-back one in the list.
    const int FirstCandidateBand =
        std::min_element(Candidates.begin(), Candidates.end(),
                         [](const TCandidate& A, const TCandidate& B) { return A.Band < B.Band; })
            ->Band;
    // Entries up to FirstCandidateBand stay empty and are never read: with candidates in bands 3
    // and 7 of 10, only 4 to 9 are filled.
    std::vector<TBounds> Bounds(std::size_t(Scene.BandCount));
    for (int J = FirstCandidateBand + 1; J < Scene.BandCount; ++J)
        Bounds[std::size_t(J)] = BandBounds(Scene.Bands[std::size_t(J)]);
    for (const TCandidate& C : Candidates) {
        const int Position = Scene.Bands[std::size_t(C.Band)].Position;
        // A series' own face never hides its line: the line is drawn over it.
        bool Hidden = false;
        for (int J = C.Band + 1; J < Scene.BandCount && !Hidden; ++J) {
            const TSceneBand& Nearer = Scene.Bands[std::size_t(J)];
            // Cheapest test first; the walk over the quads runs only for a point inside the band's
            // bounds.
            Hidden = Nearer.Position != Position && Bounds[std::size_t(J)].Contains(C.OnLine) &&
                     FaceCovers(Nearer, C.OnLine);
        }
        if (Hidden)
            continue;
        const int Index = NearestPoint(Layout, Series, Clip, Position, C.OnLine);
        // None of this series' points is drawn, so there is nothing to name and the next candidate
        // is tried.
        if (Index < 0)
            continue;
        // Distance is measured to the line, so on a long stretch the named point itself may lie
        // farther from the pointer than Reach.
        return {Position, Index, C.Distance, C.OnLine};
    }
    return {};
}

QString ReadoutText(std::span<const TSeriesSnapshot> Series, const TPickedPoint& Point,
                    const QLocale& Locale)
{
    // Call only when Point.Found(): PointText needs a series and a point that exist, and a default
    // Point has Position -1.
    return PointText(Series, Point.Position, Point.Index, Locale);
}
