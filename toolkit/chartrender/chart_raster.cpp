// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_raster.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The four channels of a pixel in four 16-bit lanes, blue in the lowest: a product of each
// by at most 256 stays within its lane.
inline std::uint64_t Spread(std::uint32_t Pixel)
{
    return (Pixel | (std::uint64_t(Pixel) << 24)) & 0x00FF00FF00FF00FFu;
}

// Src (opaque, premultiplied, spread into lanes) over Dst at Alpha / 256 by one
// multiplication: Dst * 256 + (Src - Dst) * Alpha is Src * Alpha + Dst * (256 - Alpha),
// lane by lane, as one 64-bit number. The differences borrow across lanes, but the sum is
// taken modulo 2 to the 64th and its true value, each lane at most 255 * 256, lies below
// that, so it comes out exactly as from the two products.
inline std::uint32_t Blend(std::uint32_t Dst, std::uint64_t SrcLanes, std::uint64_t Alpha)
{
    const std::uint64_t DstLanes = Spread(Dst);
    const std::uint64_t Mixed =
        (((DstLanes << 8) + (SrcLanes - DstLanes) * Alpha) >> 8) & 0x00FF00FF00FF00FFu;
    return std::uint32_t(Mixed | (Mixed >> 24));
}

// Without branches: whether a pixel is left, blended or replaced depends on the data
// and would be mispredicted half the time. Blend at 256 gives the colour, at 0 the pixel.
// Cover is at most 1 (a share of a row, of a column, or the mean of two), so Alpha is at
// most 256. ColorLanes is the colour spread once for all of a column's pixels.
inline void Put(std::uint32_t& Pixel, std::uint64_t ColorLanes, float Cover)
{
    // Converted to 64 bits at once, as the product needs it.
    const auto Alpha = std::uint64_t(std::int64_t(Cover * 256.0f + 0.5f));
    Pixel = Blend(Pixel, ColorLanes, Alpha);
}

struct TVertex {
    float X = 0;
    float Y = 0;
};

// One band in device pixels, its front left to right, with what the face's sweep needs
// per segment.
struct TDeviceBand {
    std::vector<TVertex> Front;
    std::vector<TVertex> Back;
    // The rows and columns the corners reach, front and back.
    float FrontTop = 0;
    float FrontBottom = 0;
    float BackTop = 0;
    float BackBottom = 0;
    float BackLeft = 0;
    float BackRight = 0;
    // The back edge does not run left to right. Seen from a side, the series in line
    // with the eye has a front that stands still on screen or runs one way while its
    // back runs the other; its face is then read from every back segment and depth edge
    // at each column, not walked. Only the series nearly in line with the eye are.
    bool Tangled = false;
    std::vector<float> FrontSlope; // per segment
    std::vector<float> BackSlope;
    std::vector<float> Reach; // half the line's vertical thickness, per segment
    // Each segment's face and line colours, by height; empty when the band has one of each.
    std::vector<std::uint32_t> Fills;
    std::vector<std::uint32_t> Strokes;
};

// What the band covers at one X: its face from FaceTop to FaceBottom (empty when
// FaceTop > FaceBottom) and its line from LineTop to LineBottom.
struct TColumnEdge {
    float FaceTop = 1;
    float FaceBottom = 0;
    float LineTop = 0;
    float LineBottom = 0;
};

// Reads a band at growing X only: every call resumes where the last one stopped, so a
// sweep walks each edge once, and divisions are done per segment, not per column.
class TBandCursor {
public:
    explicit TBandCursor(const TDeviceBand& Band) : m_b(Band) {}

    TColumnEdge LineAt(float X)
    {
        const std::vector<TVertex>& F = m_b.Front;
        const std::size_t Stop = F.size() - 2;
        while (m_front < Stop && F[m_front + 1].X < X)
            ++m_front;
        // The line continues straight past its ends by half its width.
        const float Y = F[m_front].Y + (X - F[m_front].X) * m_b.FrontSlope[m_front];
        return {1, 0, Y - m_b.Reach[m_front], Y + m_b.Reach[m_front]};
    }

    // The front's segment the last position read lies on.
    [[nodiscard]] std::size_t Segment() const { return m_front; }

    TColumnEdge At(float X)
    {
        TColumnEdge E = LineAt(X);
        if (m_b.Tangled)
            return AcrossEverything(X, E);
        const std::vector<TVertex>& F = m_b.Front;
        const std::vector<TVertex>& B = m_b.Back;
        const std::size_t Last = F.size() - 1;
        while (m_back < Last - 1 && B[m_back + 1].X < X)
            ++m_back;
        const float Y = (E.LineTop + E.LineBottom) * 0.5f;

        float Low = INFINITY, High = -INFINITY;
        if (X >= F.front().X && X <= F.back().X)
            Low = High = Y;
        if (X >= B.front().X && X <= B.back().X) {
            const float YB = B[m_back].Y + (X - B[m_back].X) * m_b.BackSlope[m_back];
            Low = std::min(Low, YB);
            High = std::max(High, YB);
        }
        // Depth edges join corner K's front and back; their X spans grow with K.
        while (m_corner <= Last && std::max(F[m_corner].X, B[m_corner].X) < X)
            ++m_corner;
        for (std::size_t K = m_corner; K <= Last && std::min(F[K].X, B[K].X) <= X; ++K) {
            const float DX = B[K].X - F[K].X;
            const float T = std::abs(DX) > 1e-6f ? (X - F[K].X) / DX : 0.0f;
            const float YE = F[K].Y + T * (B[K].Y - F[K].Y);
            Low = std::min(Low, YE);
            High = std::max(High, YE);
        }
        if (Low <= High) {
            E.FaceTop = Low;
            E.FaceBottom = High;
        }
        return E;
    }

private:
    // At for a tangled band: the face's extent at X from the front and from every back
    // segment and depth edge that X crosses.
    TColumnEdge AcrossEverything(float X, TColumnEdge E) const
    {
        const std::vector<TVertex>& F = m_b.Front;
        const std::vector<TVertex>& B = m_b.Back;
        float Low = INFINITY, High = -INFINITY;
        const auto Cross = [&](const TVertex& P, const TVertex& Q) {
            if (X < std::min(P.X, Q.X) || X > std::max(P.X, Q.X))
                return;
            const float DX = Q.X - P.X;
            const float T = std::abs(DX) > 1e-6f ? (X - P.X) / DX : 0.0f;
            // Seen end on, the whole edge lies in the column.
            const float Y0 = std::abs(DX) > 1e-6f ? P.Y + T * (Q.Y - P.Y) : std::min(P.Y, Q.Y);
            const float Y1 = std::abs(DX) > 1e-6f ? Y0 : std::max(P.Y, Q.Y);
            Low = std::min(Low, Y0);
            High = std::max(High, Y1);
        };
        if (X >= F.front().X && X <= F.back().X)
            Low = High = (E.LineTop + E.LineBottom) * 0.5f;
        for (std::size_t K = 0; K + 1 < B.size(); ++K)
            Cross(B[K], B[K + 1]);
        for (std::size_t K = 0; K < B.size(); ++K)
            Cross(F[K], B[K]);
        if (Low <= High) {
            E.FaceTop = Low;
            E.FaceBottom = High;
        }
        return E;
    }

    const TDeviceBand& m_b;
    std::size_t m_front = 0;
    std::size_t m_back = 0;
    std::size_t m_corner = 0;
};

// The pixels that may be painted: columns Left ... Right - 1, rows Top ... Bottom - 1.
struct TCanvas {
    uchar* Bits = nullptr;
    qsizetype Stride = 0;
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
};

// floor() for pixel coordinates: without SSE4.1 std::floor is a library call.
inline int Floor(float V)
{
    const int I = int(V);
    return I - int(float(I) > V);
}

// max(First, Floor(V)) for First >= 0: at or past First, V is not negative and its whole
// part is its floor.
inline int RowFrom(int First, float V)
{
    return V >= float(First) ? int(V) : First;
}

// min(Last, Floor(V)), or -1 where that is negative: a row before any row of the canvas.
inline int RowUpTo(int Last, float V)
{
    return V >= float(Last) ? Last : V >= 0 ? int(V) : -1;
}

// How much of row [Row, Row + 1] the interval [Low, High] covers.
inline float Overlap(float Row, float Low, float High)
{
    return std::max(0.0f, std::min(Row + 1, High) - std::max(Row, Low));
}

// Widens [Top, Bottom] by the corners of P from index Next on that lie left of Right,
// each as a dot Reach high, and moves Next past them: a peak between two samples is
// not cut off.
inline void TakeCorners(const std::vector<TVertex>& P, std::size_t& Next, float Right, float Reach,
                        float& Top, float& Bottom)
{
    for (; Next < P.size() && P[Next].X < Right; ++Next) {
        Top = std::min(Top, P[Next].Y - Reach);
        Bottom = std::max(Bottom, P[Next].Y + Reach);
    }
}

// Runs of columns First ... Last, left to right.
struct TColumnSpan {
    int First = 0;
    int Last = 0;
};

// The columns, of the band's BandFirst ... BandLast, in which pieces of it may reach the
// canvas' rows: where every piece over a column lies above or below the canvas (zoomed
// in, most of them), the column is not swept. Piece K spans X from Left(K) to Right(K)
// and Y from Low(K) to High(K); Left must not decrease with K (else Ordered is false and
// the band is swept whole), and pieces K and K + 1 must touch, so that pieces over one
// column missing the canvas all miss it on the same side. Spans are rounded out by a
// pixel.
template <class TLeft, class TRight, class TLow, class THigh>
void LiveColumns(const TCanvas& C, int BandFirst, int BandLast, bool Ordered, float BandLow,
                 float BandHigh, std::size_t Pieces, TLeft Left, TRight Right, TLow Low, THigh High,
                 std::vector<TColumnSpan>& Spans)
{
    Spans.clear();
    const float Top = float(C.Top) - 1, Bottom = float(C.Bottom) + 1;
    const int Lowest = std::max(C.Left, BandFirst), Highest = std::min(C.Right - 1, BandLast);
    // Not zoomed in, bands lie within the canvas' rows: one look at each piece's rows
    // would cost more than it saves.
    if (!Ordered || (BandLow >= Top && BandHigh <= Bottom)) {
        if (Lowest <= Highest)
            Spans.push_back({Lowest, Highest});
        return;
    }
    for (std::size_t K = 0; K < Pieces; ++K) {
        if (High(K) < Top || Low(K) > Bottom)
            continue;
        const int First = std::max(Lowest, Floor(Left(K)) - 1);
        const int Last = std::min(Highest, Floor(Right(K)) + 1);
        if (First > Last)
            continue;
        if (!Spans.empty() && First <= Spans.back().Last + 1)
            Spans.back().Last = std::max(Spans.back().Last, Last);
        else
            Spans.push_back({First, Last});
    }
}

// Columns Span of the band's face. The cursor and the corner indices carry on from the
// span before: the spans run left to right.
void SweepFaceColumns(const TCanvas& C, const TDeviceBand& Band, std::uint32_t Fill, float Left,
                      float Right, const TColumnSpan& Span, TBandCursor& Cursor,
                      std::size_t& NextFront, std::size_t& NextBack)
{
    // Corners left of the span belong to no column of it.
    float Skip0 = 0, Skip1 = 0;
    TakeCorners(Band.Front, NextFront, float(Span.First), 0, Skip0, Skip1);
    if (!Band.Tangled)
        TakeCorners(Band.Back, NextBack, float(Span.First), 0, Skip0, Skip1);
    TColumnEdge A = Cursor.At(float(Span.First));
    for (int X = Span.First; X <= Span.Last; ++X) {
        const TColumnEdge B = Cursor.At(float(X + 1));
        const std::uint32_t ColumnFill = Band.Fills.empty() ? Fill : Band.Fills[Cursor.Segment()];
        const bool Face = A.FaceTop <= A.FaceBottom && B.FaceTop <= B.FaceBottom;
        float Corner0 = INFINITY, Corner1 = -INFINITY;
        TakeCorners(Band.Front, NextFront, float(X + 1), 0, Corner0, Corner1);
        if (!Band.Tangled) {
            TakeCorners(Band.Back, NextBack, float(X + 1), 0, Corner0, Corner1);
        } else {
            for (const TVertex& P : Band.Back)
                if (P.X >= float(X) && P.X < float(X + 1)) {
                    Corner0 = std::min(Corner0, P.Y);
                    Corner1 = std::max(Corner1, P.Y);
                }
        }
        float Top[2], Bottom[2];
        float Low = INFINITY, High = -INFINITY;
        for (int K = 0; K < 2; ++K) {
            const float T = K == 0 ? 0.25f : 0.75f;
            const float SX = float(X) + T;
            if (!Face || SX < Left || SX > Right) {
                Top[K] = 1;
                Bottom[K] = 0;
                continue;
            }
            Top[K] = std::min(Corner0, A.FaceTop + T * (B.FaceTop - A.FaceTop));
            Bottom[K] = std::max(Corner1, A.FaceBottom + T * (B.FaceBottom - A.FaceBottom));
            Low = std::min(Low, Top[K]);
            High = std::max(High, Bottom[K]);
        }
        A = B;
        if (!(Low <= High))
            continue;
        const int Row0 = RowFrom(C.Top, Low);
        const int Row1 = RowUpTo(C.Bottom - 1, High);
        if (Row0 > Row1)
            continue;
        // Rows inside both samples are wholly covered and need no arithmetic: seen
        // zoomed in or turned, faces are many rows thick.
        const int Solid0 = std::clamp(-Floor(-std::max(Top[0], Top[1])), Row0, Row1 + 1);
        const int Solid1 = std::clamp(Floor(std::min(Bottom[0], Bottom[1])), Solid0, Row1 + 1);
        uchar* Line = C.Bits + Row0 * C.Stride + X * 4;
        const std::uint64_t FillLanes = Spread(ColumnFill);
        const auto Blend = [&](int Y) {
            const float Row = float(Y);
            Put(*reinterpret_cast<std::uint32_t*>(Line), FillLanes,
                0.5f * (Overlap(Row, Top[0], Bottom[0]) + Overlap(Row, Top[1], Bottom[1])));
        };
        int Y = Row0;
        for (; Y < Solid0; ++Y, Line += C.Stride)
            Blend(Y);
        for (; Y < Solid1; ++Y, Line += C.Stride)
            *reinterpret_cast<std::uint32_t*>(Line) = ColumnFill;
        for (; Y <= Row1; ++Y, Line += C.Stride)
            Blend(Y);
    }
}

// The band's face, column by column: its boundaries are read at the column edges and
// taken as straight between, sampled at a quarter and three quarters across, widened by
// the corners inside the column.
void SweepFace(const TCanvas& C, const TDeviceBand& Band, std::uint32_t Fill,
               std::vector<TColumnSpan>& Spans)
{
    const std::vector<TVertex>& F = Band.Front;
    const std::vector<TVertex>& Bk = Band.Back;
    const float Left = std::min(F.front().X, Band.BackLeft);
    const float Right = std::max(F.back().X, Band.BackRight);
    // The pieces are the quads between corners K and K + 1.
    LiveColumns(
        C, Floor(Left), -Floor(-Right) - 1, !Band.Tangled, std::min(Band.FrontTop, Band.BackTop),
        std::max(Band.FrontBottom, Band.BackBottom), F.size() - 1,
        [&](std::size_t K) { return std::min(F[K].X, Bk[K].X); },
        [&](std::size_t K) { return std::max(F[K + 1].X, Bk[K + 1].X); },
        [&](std::size_t K) {
            return std::min({F[K].Y, F[K + 1].Y, Bk[K].Y, Bk[K + 1].Y});
        },
        [&](std::size_t K) {
            return std::max({F[K].Y, F[K + 1].Y, Bk[K].Y, Bk[K + 1].Y});
        },
        Spans);
    TBandCursor Cursor(Band);
    std::size_t NextFront = 0, NextBack = 0;
    for (const TColumnSpan& Span : Spans)
        SweepFaceColumns(C, Band, Fill, Left, Right, Span, Cursor, NextFront, NextBack);
}

// What the line needs of one segment: its slope, half its vertical thickness, and the
// rows it can reach at all (a steep segment's thickness must not carry it past its own
// ends). Worked out only for the segments a column's middle falls on: with more points
// than pixel columns most segments are never looked at.
struct TLineSegment {
    std::size_t Index = SIZE_MAX;
    float Slope = 0;
    float Reach = 0;
    float Highest = 0;
    float Lowest = 0;
};

inline float SegmentSlope(const TVertex& A, const TVertex& B)
{
    const float DX = B.X - A.X;
    return DX > 1e-6f ? (B.Y - A.Y) / DX : 0.0f;
}

inline float LineReach(float HalfWidth, float Slope)
{
    return HalfWidth * std::sqrt(1 + Slope * Slope);
}

// The front's corners in device pixels, converted beforehand (a band with a face needs
// them all more than once).
class TDeviceCorners {
public:
    explicit TDeviceCorners(const TDeviceBand& Band) : m_band(Band) {}

    [[nodiscard]] std::size_t Size() const { return m_band.Front.size(); }
    [[nodiscard]] TVertex At(std::size_t K) const { return m_band.Front[K]; }
    [[nodiscard]] float X(std::size_t K) const { return m_band.Front[K].X; }
    [[nodiscard]] float Top() const { return m_band.FrontTop; }
    [[nodiscard]] float Bottom() const { return m_band.FrontBottom; }
    void Take(std::size_t& Next, float Right, float Reach, float& Top, float& Bottom) const
    {
        TakeCorners(m_band.Front, Next, Right, Reach, Top, Bottom);
    }
    // The colour of segment K's line: its own by height, else the band's Stroke.
    [[nodiscard]] std::uint32_t Ink(std::size_t K, std::uint32_t Stroke) const
    {
        return m_band.Strokes.empty() ? Stroke : m_band.Strokes[K];
    }

private:
    const TDeviceBand& m_band;
};

// The front's corners read from the scene as the line's sweep reaches them, walked left to
// right. A line of thousands of points crosses a few hundred columns: only the corners its
// segments are read from are converted in full, and of the others only X; their rows are
// taken from the highest and the lowest of them in the scene's units, which the conversion
// keeps in order (a difference, a product by a positive scale and a rounding to float all
// keep it), so that the rows come out as from the converted corners.
template <int Step> class TSceneCorners {
public:
    // Within, where known, holds the rows all of the scene's bands lie within: the sweep
    // only asks whether the band's lie within the canvas' rows, and then need not pass
    // over its corners for them.
    TSceneCorners(const TSceneBand& Band, const QPointF& Origin, double Scale,
                  const std::optional<std::pair<float, float>>& Within)
        : m_first(Step < 0 ? &Band.Front.back() : Band.Front.data()), m_size(Band.Front.size()),
          m_originX(Origin.x()), m_originY(Origin.y()), m_scale(Scale)
    {
        if (Within) {
            std::tie(m_top, m_bottom) = *Within;
            return;
        }
        double Low = INFINITY, High = -INFINITY;
        for (const QPointF& P : Band.Front) {
            Low = std::min(Low, P.y());
            High = std::max(High, P.y());
        }
        m_top = DeviceY(Low);
        m_bottom = DeviceY(High);
    }

    [[nodiscard]] std::size_t Size() const { return m_size; }
    [[nodiscard]] TVertex At(std::size_t K) const
    {
        const QPointF& P = Corner(K);
        return {DeviceX(P.x()), DeviceY(P.y())};
    }
    [[nodiscard]] float X(std::size_t K) const { return DeviceX(Corner(K).x()); }
    [[nodiscard]] float Top() const { return m_top; }
    [[nodiscard]] float Bottom() const { return m_bottom; }
    // Only a band of one colour is read this way.
    [[nodiscard]] std::uint32_t Ink(std::size_t, std::uint32_t Stroke) const { return Stroke; }
    // TakeCorners on the converted corners. Most of a frame's corners pass through here, a
    // few a column: a corner left of Sure in the scene's units is left of Right once
    // converted, and only the few near a column's edge are converted to tell.
    void Take(std::size_t& Next, float Right, float Reach, float& Top, float& Bottom) const
    {
        const double Sure = SurelyLeftOf(Right);
        double Low = INFINITY, High = -INFINITY;
        std::size_t K = Next;
#if defined(__SSE2__)
        // X and Y side by side: the Y lane of MINPD and MAXPD, whose operands are in the
        // order of std::min's and std::max's comparison, keeps what they keep (the first of
        // equal values; not a number never taken). The X lane is not read.
        __m128d Least = _mm_set1_pd(INFINITY), Most = _mm_set1_pd(-INFINITY);
        for (; K < m_size; ++K) {
            const QPointF& P = Corner(K);
            if (!(P.x() < Sure) && !(DeviceX(P.x()) < Right))
                break;
            const __m128d XY = _mm_loadu_pd(reinterpret_cast<const double*>(&P));
            Least = _mm_min_pd(XY, Least);
            Most = _mm_max_pd(XY, Most);
        }
        Low = _mm_cvtsd_f64(_mm_unpackhi_pd(Least, Least));
        High = _mm_cvtsd_f64(_mm_unpackhi_pd(Most, Most));
#else
        for (; K < m_size; ++K) {
            const QPointF& P = Corner(K);
            if (!(P.x() < Sure) && !(DeviceX(P.x()) < Right))
                break;
            Low = std::min(Low, P.y());
            High = std::max(High, P.y());
        }
#endif
        Next = K;
        Top = std::min(Top, DeviceY(Low) - Reach);
        Bottom = std::max(Bottom, DeviceY(High) + Reach);
    }

private:
    [[nodiscard]] const QPointF& Corner(std::size_t K) const
    {
        return m_first[std::ptrdiff_t(K) * Step];
    }
    // As the band's corners are converted for a face.
    [[nodiscard]] float DeviceX(double X) const
    {
        return float((X - m_originX) * m_scale);
    }
    // An X in the scene's units below which DeviceX is below Right, a whole number of pixels
    // from 0 to the widest image: the conversion rounds to the nearest float, which stays
    // below Right while the product before it lies below Right by more than half a float's
    // step there (Right over 2 to the 24th). A ten-thousandth of a pixel more covers the
    // doubles' own rounding of a chart's coordinates many times over.
    [[nodiscard]] double SurelyLeftOf(float Right) const
    {
        const double Under = double(Right) - std::abs(double(Right)) * 0x1p-23 - 1e-4;
        return m_originX + Under / m_scale;
    }
    [[nodiscard]] float DeviceY(double Y) const
    {
        return float((Y - m_originY) * m_scale);
    }

    const QPointF* m_first;
    std::size_t m_size;
    double m_originX;
    double m_originY;
    double m_scale;
    float m_top = 0;
    float m_bottom = 0;
};

// The line along the front edge, column by column: sampled at the column's middle,
// widened by the corners inside the column, walking the segments directly. F is the
// front's corners, left to right, at least two.
template <class TCorners>
void SweepLine(const TCanvas& C, const TCorners& F, float HalfWidth, std::uint32_t Stroke,
               std::vector<TColumnSpan>& Spans)
{
    const float Left = F.X(0) - HalfWidth, Right = F.X(F.Size() - 1) + HalfWidth;
    const std::size_t LastSegment = F.Size() - 2;
    // The pieces are the segments, as thick as the line.
    LiveColumns(
        C, Floor(Left), -Floor(-Right) - 1, true, F.Top() - HalfWidth, F.Bottom() + HalfWidth,
        F.Size() - 1, [&](std::size_t K) { return F.X(K) - HalfWidth; },
        [&](std::size_t K) { return F.X(K + 1) + HalfWidth; },
        [&](std::size_t K) { return std::min(F.At(K).Y, F.At(K + 1).Y) - HalfWidth; },
        [&](std::size_t K) { return std::max(F.At(K).Y, F.At(K + 1).Y) + HalfWidth; }, Spans);
    std::size_t Next = 0; // the first corner not yet passed
    TLineSegment S;
    TVertex SegmentStart;
    // The segment's colour, and spread for the blend: it changes with the segment only.
    std::uint32_t Ink = 0;
    std::uint64_t InkLanes = 0;
    // The canvas in locals: the pixels' stores could otherwise alias its rows.
    const float FirstRowAt = float(C.Top), LastRowAt = float(C.Bottom - 1);
    const qsizetype Stride = C.Stride;
    for (const TColumnSpan& Span : Spans) {
        // Corners left of the span belong to no column of it.
        float Skip0 = 0, Skip1 = 0;
        F.Take(Next, float(Span.First), 0, Skip0, Skip1);
        const int LastColumn = Span.Last;
        uchar* Column = C.Bits + qsizetype(Span.First) * 4;
        // The column's left edge as a float, counted on: whole numbers this small add
        // exactly.
        float XAt = float(Span.First);
        for (int X = Span.First; X <= LastColumn; ++X, Column += 4, XAt += 1) {
            const float SX = XAt + 0.5f;
            float CornerTop = INFINITY, CornerBottom = -INFINITY;
            F.Take(Next, XAt + 1, HalfWidth, CornerTop, CornerBottom);
            // The middle lies on the segment starting at the last corner left of it.
            const std::size_t Before = Next >= 1 && F.X(Next - 1) < SX ? Next - 1
                                       : Next >= 2                     ? Next - 2
                                                                       : 0;
            const std::size_t Segment = std::min(Before, LastSegment);
            if (Segment != S.Index) {
                const TVertex A = F.At(Segment), B = F.At(Segment + 1);
                S = {Segment, SegmentSlope(A, B), 0, std::min(A.Y, B.Y) - HalfWidth,
                     std::max(A.Y, B.Y) + HalfWidth};
                S.Reach = LineReach(HalfWidth, S.Slope);
                SegmentStart = A;
                Ink = F.Ink(Segment, Stroke);
                InkLanes = Spread(Ink);
            }
            const float Y = SegmentStart.Y + (SX - SegmentStart.X) * S.Slope;
            // At the line's ends only the part of the column it reaches counts.
            const float Share = std::min(1.0f, std::min(XAt + 1 - Left, Right - XAt));
            const float Top = std::min(CornerTop, std::max(S.Highest, Y - S.Reach));
            const float Bottom = std::max(CornerBottom, std::min(S.Lowest, Y + S.Reach));
            // RowFrom and RowUpTo by a max and a min: once a column wholly above the
            // canvas' first row is left, neither bound needs a test of its own.
            if (!(Bottom >= FirstRowAt))
                continue;
            const int Row0 = int(std::max(FirstRowAt, Top));
            const int Row1 = int(std::min(Bottom, LastRowAt));
            if (Row0 > Row1)
                continue;
            // Only the first and the last row are partly covered; the rows between are the
            // line's full height and need no arithmetic when the column is whole.
            uchar* Line = Column + Row0 * Stride;
            const auto At = [](uchar* P) -> std::uint32_t& {
                return *reinterpret_cast<std::uint32_t*>(P);
            };
            Put(At(Line), InkLanes, Share * Overlap(float(Row0), Top, Bottom));
            if (Row1 == Row0)
                continue;
            Line += Stride;
            // Most columns of a thin line have no row between the first and the last.
            if (Row1 > Row0 + 1) {
                if (Share >= 1) {
                    for (int R = Row0 + 1; R < Row1; ++R, Line += Stride)
                        At(Line) = Ink;
                } else {
                    for (int R = Row0 + 1; R < Row1; ++R, Line += Stride)
                        Put(At(Line), InkLanes, Share);
                }
            }
            Put(At(Line), InkLanes, Share * Overlap(float(Row1), Top, Bottom));
        }
    }
}

void Slopes(const std::vector<TVertex>& P, std::vector<float>& Slope)
{
    Slope.resize(P.size());
    for (std::size_t K = 0; K + 1 < P.size(); ++K)
        Slope[K] = SegmentSlope(P[K], P[K + 1]);
    // Past the last corner the edge goes on as it came.
    Slope.back() = P.size() > 1 ? Slope[P.size() - 2] : 0.0f;
}

} // namespace

struct TSeriesRasterizer::TScratch {
    TDeviceBand Band;
    std::vector<TColumnSpan> Spans;
};

TSeriesRasterizer::TSeriesRasterizer() : m_scratch(std::make_unique<TScratch>()) {}

TSeriesRasterizer::~TSeriesRasterizer() = default;

void TSeriesRasterizer::Paint(QImage& Image, const TSeriesScene& Scene, const QPointF& Origin,
                              double Scale)
{
    // The scene's clip in whole pixels, rounded outwards, within the image.
    const auto Pixel = [&](double V, double O) { return (V - O) * Scale; };
    const QRectF& Clip = Scene.Clip;
    const bool Clipped = Clip.isValid();
    const TCanvas Canvas{
        Image.bits(),
        Image.bytesPerLine(),
        Clipped ? std::max(0, int(std::floor(Pixel(Clip.left(), Origin.x())))) : 0,
        Clipped ? std::max(0, int(std::floor(Pixel(Clip.top(), Origin.y())))) : 0,
        Clipped ? std::min(Image.width(), int(std::ceil(Pixel(Clip.right(), Origin.x()))))
                : Image.width(),
        Clipped ? std::min(Image.height(), int(std::ceil(Pixel(Clip.bottom(), Origin.y()))))
                : Image.height()};
    TDeviceBand& D = m_scratch->Band;
    const float HalfWidth = float(Scale * Scene.LineWidth / 2);
    // The rows the scene's bands lie within, where they lie well within the canvas' rows: by
    // far more than their corners' rounding can take them beyond the scene's reach.
    std::optional<std::pair<float, float>> InRows;
    if (Scene.Reach.isValid()) {
        constexpr float Margin = 0.01f;
        const auto DeviceY = [&](double Y) { return float((Y - Origin.y()) * Scale); };
        const float Top = DeviceY(Scene.Reach.top()), Bottom = DeviceY(Scene.Reach.bottom());
        if (Top - HalfWidth - Margin >= float(Canvas.Top) - 1 &&
            Bottom + HalfWidth + Margin <= float(Canvas.Bottom) + 1)
            InRows = {Top, Bottom};
    }
    for (int I = 0; I < Scene.BandCount; ++I) {
        const TSceneBand& Band = Scene.Bands[std::size_t(I)];
        const std::size_t N = Band.Front.size();
        if (N == 0)
            continue;
        const auto Device = [&](const QPointF& P) {
            return TVertex{float((P.x() - Origin.x()) * Scale),
                           float((P.y() - Origin.y()) * Scale)};
        };
        // A face no thicker than the line hides under it (and under the nearer bands'
        // lines): not worth sweeping. The slot's depth shifts every point about alike, so
        // the ends and the middle tell.
        const auto Offset = [&](std::size_t K) {
            const QPointF Shift = Band.Back[K] - Band.Front[K];
            return (std::abs(Shift.x()) + std::abs(Shift.y())) * Scale;
        };
        // A band whose back the scene left out has such a face.
        const bool WithFace = N > 1 && !Band.BackLeftOut &&
                              std::max({Offset(0), Offset(N / 2), Offset(N - 1)}) > 2 * HalfWidth;
        // Every band is walked left to right.
        const bool Reverse = Band.Front.back().x() < Band.Front.front().x();
        const std::uint32_t Stroke = qPremultiply(Band.Stroke.rgba());
        // More corners than the columns the band spans, as in a large frame: converting
        // them all would cost more than the line.
        const bool Crowded =
            double(N) > std::abs(Band.Front.back().x() - Band.Front.front().x()) * Scale;
        if (!WithFace && Crowded && N > 1 && Band.SegmentStrokes.empty()) {
            // The line alone in one colour: read from the scene as it goes.
            if (Reverse)
                SweepLine(Canvas, TSceneCorners<-1>(Band, Origin, Scale, InRows), HalfWidth, Stroke,
                          m_scratch->Spans);
            else
                SweepLine(Canvas, TSceneCorners<1>(Band, Origin, Scale, InRows), HalfWidth, Stroke,
                          m_scratch->Spans);
            continue;
        }
        // The front's corners in device pixels, and the rows they reach.
        D.Front.resize(N);
        D.FrontTop = INFINITY;
        D.FrontBottom = -INFINITY;
        for (std::size_t K = 0; K < N; ++K) {
            const TVertex V = Device(Band.Front[Reverse ? N - 1 - K : K]);
            D.Front[K] = V;
            D.FrontTop = std::min(D.FrontTop, V.Y);
            D.FrontBottom = std::max(D.FrontBottom, V.Y);
        }
        if (N == 1) {
            // A lone point is drawn as a line through the slot's depth.
            const TVertex End = Device(Band.Back[0]);
            D.Front.push_back(End);
            D.FrontTop = std::min(D.FrontTop, End.Y);
            D.FrontBottom = std::max(D.FrontBottom, End.Y);
            if (D.Front[1].X < D.Front[0].X)
                std::swap(D.Front[0], D.Front[1]);
        }
        // Each segment's colours, in the order the band is walked.
        const auto Segments = [&](const std::vector<QRgb>& Own, std::vector<std::uint32_t>& To) {
            To.resize(Own.size());
            for (std::size_t K = 0; K < Own.size(); ++K)
                To[K] = qPremultiply(Own[Reverse ? Own.size() - 1 - K : K]);
        };
        Segments(Band.SegmentFills, D.Fills);
        Segments(Band.SegmentStrokes, D.Strokes);
        if (WithFace) {
            Slopes(D.Front, D.FrontSlope);
            D.Reach.resize(D.FrontSlope.size());
            for (std::size_t K = 0; K < D.Reach.size(); ++K)
                D.Reach[K] = LineReach(HalfWidth, D.FrontSlope[K]);
            // The back's, the rows and columns they reach, and whether it turns back.
            D.Back.resize(N);
            D.BackTop = D.BackLeft = INFINITY;
            D.BackBottom = D.BackRight = -INFINITY;
            bool Backwards = false;
            for (std::size_t K = 0; K < N; ++K) {
                const TVertex V = Device(Band.Back[Reverse ? N - 1 - K : K]);
                D.Back[K] = V;
                D.BackTop = std::min(D.BackTop, V.Y);
                D.BackBottom = std::max(D.BackBottom, V.Y);
                Backwards |= V.X < D.BackRight;
                D.BackLeft = std::min(D.BackLeft, V.X);
                D.BackRight = std::max(D.BackRight, V.X);
            }
            D.Tangled = Backwards;
            Slopes(D.Back, D.BackSlope);
            SweepFace(Canvas, D, qPremultiply(Band.Fill.rgba()), m_scratch->Spans);
        }
        SweepLine(Canvas, TDeviceCorners(D), HalfWidth, Stroke, m_scratch->Spans);
    }
}
