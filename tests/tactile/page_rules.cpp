// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The dots are filled circles less than 2 mm across; anything else filled must be the paper.
constexpr double LargestDot = 2;

// Projects P onto the line through A and B, holds the foot T between the two ends and measures to
// it. With A (0, 0), B (10, 0) and P (13, 4), T is 130 / 100 = 1.3, held to 1, so the distance is
// taken to B: 5.
double PointToSegment(QPointF P, QPointF A, QPointF B)
{
    const QPointF D = B - A;
    const double Length = QPointF::dotProduct(D, D);
    // Length is the square of the segment's length. A segment of no length keeps T at 0 and is
    // measured as the point A, with no division by zero.
    double T = Length > 0 ? QPointF::dotProduct(P - A, D) / Length : 0;
    T = std::clamp(T, 0.0, 1.0);
    const QPointF Q = A + T * D;
    return std::hypot(P.x() - Q.x(), P.y() - Q.y());
}

double Cross(QPointF A, QPointF B)
{
    return A.x() * B.y() - A.y() * B.x();
}

double SegmentToSegment(QPointF A, QPointF B, QPointF C, QPointF D)
{
    // Crossing segments touch.
    const double D1 = Cross(B - A, C - A), D2 = Cross(B - A, D - A);
    const double D3 = Cross(D - C, A - C), D4 = Cross(D - C, B - C);
    // Each segment must have the other's ends strictly on opposite sides. A zero product, as when
    // they only touch or lie in one line, falls through to the end distances below, which give 0
    // for a touch. Segments that do not cross are nearest at an end of one of them, so four
    // distances are enough.
    if (((D1 > 0 && D2 < 0) || (D1 < 0 && D2 > 0)) && ((D3 > 0 && D4 < 0) || (D3 < 0 && D4 > 0)))
        return 0;
    return std::min({PointToSegment(A, C, D), PointToSegment(B, C, D), PointToSegment(C, A, B),
                     PointToSegment(D, A, B)});
}

// Measures to the centreline, so callers take off half the width themselves. A stroke without
// points gives infinity.
double PointToStroke(QPointF P, const TReadStroke& S)
{
    double Least = std::numeric_limits<double>::infinity();
    for (const QPolygonF& Line : S.Centrelines) {
        // A line of one point has no segment for the loop below and would otherwise be missed.
        if (Line.size() == 1)
            Least = std::min(Least, std::hypot(P.x() - Line[0].x(), P.y() - Line[0].y()));
        for (qsizetype I = 1; I < Line.size(); ++I)
            Least = std::min(Least, PointToSegment(P, Line[I - 1], Line[I]));
    }
    return Least;
}

double BoxToPoint(const QRectF& Box, QPointF P)
{
    // At most one of the two differences is positive, and 0 wins between the edges. A point inside
    // the box is therefore at distance 0.
    const double Dx = std::max({Box.left() - P.x(), 0.0, P.x() - Box.right()});
    const double Dy = std::max({Box.top() - P.y(), 0.0, P.y() - Box.bottom()});
    return std::hypot(Dx, Dy);
}

double BoxToSegment(const QRectF& Box, QPointF A, QPointF B)
{
    // A segment wholly inside crosses no edge, so the edge distances below would wrongly give a
    // gap. One that passes right through is caught there as a crossing.
    if (Box.contains(A) || Box.contains(B))
        return 0;
    const QPointF Corners[] = {Box.topLeft(), Box.topRight(), Box.bottomRight(), Box.bottomLeft()};
    double Least = std::min(BoxToPoint(Box, A), BoxToPoint(Box, B));
    for (int I = 0; I < 4; ++I)
        Least = std::min(Least, SegmentToSegment(A, B, Corners[I], Corners[(I + 1) % 4]));
    return Least;
}

} // namespace

TSortedPage SortPage(TReadPage Page, const TBrailleTable& Table)
{
    TSortedPage Sorted;
    const QRectF Paper(QPointF(), Page.Size);
    for (const TReadFill& Fill : Page.Fills) {
        const QRectF& B = Fill.Bounds;
        // The size is tested first, so a small black fill counts as a dot wherever it lies. A dot
        // out of round is reported but still kept, so that its label can be read.
        if (B.width() < LargestDot && B.height() < LargestDot && Fill.Color == Qt::black) {
            if (std::abs(B.width() - B.height()) > 0.005)
                Sorted.Problem += QStringLiteral("a dot at (%1, %2) is not round; ")
                                      .arg(B.center().x())
                                      .arg(B.center().y());
            // The diameter is the mean of both sides: 1.600 by 1.604 passes as round and gives
            // 1.602.
            Sorted.Dots.push_back({B.center(), (B.width() + B.height()) / 2});
        } else if (!(Fill.Color == Qt::white &&
                     B.contains(Paper.adjusted(0.01, 0.01, -0.01, -0.01)))) {
            Sorted.Problem += QStringLiteral("a fill of %1 over (%2, %3, %4 x %5) is neither a dot "
                                             "nor the paper; ")
                                  .arg(Fill.Color.name())
                                  .arg(B.x())
                                  .arg(B.y())
                                  .arg(B.width())
                                  .arg(B.height());
        }
    }
    TReadBraille Braille = ReadBraille(Sorted.Dots);
    Sorted.Problem += Braille.Problem;
    for (TReadLabel& Label : Braille.Labels) {
        // As a reader writes it down, cell by cell, then reads it back.
        const QString Text = Table.BackTranslate(Label.Unicode());
        // Text is worked out before this line because Label is moved from here.
        Sorted.Labels.push_back({std::move(Label), Text});
    }
    // Page is handed over last, since the loop over its fills reads it in place.
    Sorted.Read = std::move(Page);
    return Sorted;
}

double InkGap(const TReadStroke& A, const TReadStroke& B)
{
    double Least = std::numeric_limits<double>::infinity();
    for (const QPolygonF& P : A.Centrelines)
        for (const QPolygonF& Q : B.Centrelines)
            for (qsizetype I = 1; I < P.size(); ++I)
                for (qsizetype J = 1; J < Q.size(); ++J)
                    Least = std::min(Least, SegmentToSegment(P[I - 1], P[I], Q[J - 1], Q[J]));
    return Least - A.Width / 2 - B.Width / 2;
}

double InkGap(const TReadStroke& A, const TPageLabel& B, const std::vector<TDot>& Dots)
{
    double Least = std::numeric_limits<double>::infinity();
    // Dots holds the whole page's dots, so the label's own are picked by their centres. The 0.01
    // mm of slack keeps rounding from dropping one at the edge.
    for (const TDot& Dot : Dots)
        if (B.Braille.Ink.adjusted(-0.01, -0.01, 0.01, 0.01).contains(Dot.Centre))
            Least = std::min(Least, PointToStroke(Dot.Centre, A) - Dot.Diameter / 2);
    return Least - A.Width / 2;
}

double InkGap(const TPageLabel& A, const TPageLabel& B)
{
    // Cells are rows of dots: the space between two labels is that between their dots'
    // extents, which is never more than between the nearest two dots.
    const QRectF& P = A.Braille.Ink;
    const QRectF& Q = B.Braille.Ink;
    const double Dx = std::max({Q.left() - P.right(), 0.0, P.left() - Q.right()});
    const double Dy = std::max({Q.top() - P.bottom(), 0.0, P.top() - Q.bottom()});
    // The -1 only marks an overlap and does not tell its depth. Boxes that merely share an edge do
    // not intersect for Qt and give 0.
    return P.intersects(Q) ? -1 : std::hypot(Dx, Dy);
}

double InkGap(const QRectF& Box, const TReadStroke& B)
{
    double Least = std::numeric_limits<double>::infinity();
    for (const QPolygonF& P : B.Centrelines)
        for (qsizetype I = 1; I < P.size(); ++I)
            Least = std::min(Least, BoxToSegment(Box, P[I - 1], P[I]));
    // Unlike the box overloads, this gives no depth of overlap beyond half the width: a centreline
    // inside the box counts as distance 0.
    return Least - B.Width / 2;
}

double InkGap(const QRectF& Box, const TPageLabel& B)
{
    const QRectF& Q = B.Braille.Ink;
    if (Box.intersects(Q))
        return -1;
    const double Dx = std::max({Q.left() - Box.right(), 0.0, Box.left() - Q.right()});
    const double Dy = std::max({Q.top() - Box.bottom(), 0.0, Box.top() - Q.bottom()});
    return std::hypot(Dx, Dy);
}

QRectF InkOf(const TReadStroke& Stroke)
{
    const double H = Stroke.Width / 2;
    return Stroke.Bounds().adjusted(-H, -H, H, H);
}

TStrokeStyle StyleOf(const TReadStroke& Stroke)
{
    return {Stroke.Width, Stroke.Dashes, Stroke.RoundCaps};
}

bool SameStyle(const TStrokeStyle& A, const TStrokeStyle& B)
{
    // The dash counts must agree before the loop below indexes both lists with one I.
    if (std::abs(A.Width - B.Width) > 0.01 || A.RoundCaps != B.RoundCaps ||
        A.Dashes.size() != B.Dashes.size())
        return false;
    for (std::size_t I = 0; I < A.Dashes.size(); ++I)
        if (std::abs(A.Dashes[I] - B.Dashes[I]) > 0.01)
            return false;
    return true;
}
