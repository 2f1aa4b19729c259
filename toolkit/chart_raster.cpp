#include "chart_raster.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Src (opaque, premultiplied) over Dst at Alpha / 256, two channels per multiplication.
inline std::uint32_t Blend(std::uint32_t Dst, std::uint32_t Src, std::uint32_t Alpha)
{
    const std::uint32_t Keep = 256 - Alpha;
    const std::uint32_t RB =
        (((Src & 0x00FF00FF) * Alpha + (Dst & 0x00FF00FF) * Keep) >> 8) & 0x00FF00FF;
    const std::uint32_t AG =
        (((Src >> 8) & 0x00FF00FF) * Alpha + ((Dst >> 8) & 0x00FF00FF) * Keep) & 0xFF00FF00;
    return RB | AG;
}

inline void Put(std::uint32_t& Pixel, std::uint32_t Color, float Cover)
{
    const auto Alpha = std::uint32_t(Cover * 256.0f + 0.5f);
    if (Alpha >= 256)
        Pixel = Color;
    else if (Alpha > 0)
        Pixel = Blend(Pixel, Color, Alpha);
}

// A boundary crossing one pixel column in a straight line, from A at its left edge to B
// at its right edge (device y, down).
class TBoundary {
public:
    TBoundary() = default;
    TBoundary(float A, float B) : m_a(A), m_b(B)
    {
        // A level boundary gets a hair of slope: the formula below then needs no case of
        // its own, and the error stays far below one level of coverage.
        if (std::abs(B - A) < 1e-3f)
            m_b = A + 1e-3f;
        m_inverse = 1.0f / (m_b - m_a);
    }

    // How much of the column's part of row Row lies above the boundary: the integral
    // over the column of clamp(boundary - Row, 0, 1), without branches.
    float Above(float Row) const
    {
        return (Antiderivative(m_b - Row) - Antiderivative(m_a - Row)) * m_inverse;
    }

private:
    // Of clamp(U, 0, 1): 0 below 0, U^2 / 2 up to 1, then U - 1/2.
    static float Antiderivative(float U)
    {
        const float C = std::min(1.0f, std::max(0.0f, U));
        return 0.5f * C * C + std::max(0.0f, U - 1.0f);
    }

    float m_a = 0;
    float m_b = 1;
    float m_inverse = 1;
};

struct TVertex {
    float X = 0;
    float Y = 0;
};

// One band in device pixels, left to right, with what the sweep needs per segment.
struct TDeviceBand {
    std::vector<TVertex> Front;
    std::vector<TVertex> Back;
    std::vector<float> FrontSlope; // per segment
    std::vector<float> BackSlope;
    std::vector<float> Reach; // half the line's vertical thickness, per segment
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

    // Only the line: the face is left empty.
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

    TColumnEdge At(float X)
    {
        TColumnEdge E = LineAt(X);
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
    const TDeviceBand& m_b;
    std::size_t m_front = 0;
    std::size_t m_back = 0;
    std::size_t m_corner = 0;
};

struct TCanvas {
    uchar* Bits = nullptr;
    qsizetype Stride = 0;
    int Width = 0;
    int Height = 0;
};

// Fills the band column by column: each boundary is taken as straight across a column,
// from its value at the column's left edge to its right edge, and each pixel gets the
// exact area between the boundaries: face first, then the line over it.
template <bool WithFace>
void Sweep(const TCanvas& C, const TDeviceBand& Band, float HalfWidth, std::uint32_t Fill,
           std::uint32_t Stroke)
{
    const auto Edge = [](TBandCursor& Cursor, float X) {
        return WithFace ? Cursor.At(X) : Cursor.LineAt(X);
    };
    const float Left = std::min(Band.Front.front().X, Band.Back.front().X) - HalfWidth;
    const float Right = std::max(Band.Front.back().X, Band.Back.back().X) + HalfWidth;
    const int First = std::max(0, int(std::floor(Left)));
    const int Last = std::min(C.Width - 1, int(std::ceil(Right)) - 1);
    if (First > Last)
        return;
    TBandCursor Cursor(Band);
    float XA = std::max(Left, float(First));
    TColumnEdge A = Edge(Cursor, XA);
    for (int X = First; X <= Last; ++X) {
        const float XB = std::min(Right, float(X + 1));
        const TColumnEdge B = Edge(Cursor, XB);
        const float Weight = XB - XA;
        const bool Face = WithFace && A.FaceTop <= A.FaceBottom && B.FaceTop <= B.FaceBottom;
        float Low = std::min(A.LineTop, B.LineTop), High = std::max(A.LineBottom, B.LineBottom);
        if (Face) {
            Low = std::min(Low, std::min(A.FaceTop, B.FaceTop));
            High = std::max(High, std::max(A.FaceBottom, B.FaceBottom));
        }
        const TBoundary LineTop(A.LineTop, B.LineTop), LineBottom(A.LineBottom, B.LineBottom);
        const TBoundary FaceTop = Face ? TBoundary(A.FaceTop, B.FaceTop) : TBoundary();
        const TBoundary FaceBottom = Face ? TBoundary(A.FaceBottom, B.FaceBottom) : TBoundary();
        const int Row0 = std::max(0, int(std::floor(Low)));
        const int Row1 = std::min(C.Height - 1, int(std::floor(High)));
        // Rows wholly inside the line need no arithmetic.
        const float Full0 = Weight >= 1 ? std::max(A.LineTop, B.LineTop) : INFINITY;
        const float Full1 = std::min(A.LineBottom, B.LineBottom) - 1;
        uchar* Line = C.Bits + Row0 * C.Stride + X * 4;
        for (int Y = Row0; Y <= Row1; ++Y, Line += C.Stride) {
            const float Row = float(Y);
            auto& Pixel = *reinterpret_cast<std::uint32_t*>(Line);
            if (Row >= Full0 && Row <= Full1) {
                Pixel = Stroke;
                continue;
            }
            const float LineCover = Weight * (LineBottom.Above(Row) - LineTop.Above(Row));
            if (Face)
                Put(Pixel, Fill, Weight * (FaceBottom.Above(Row) - FaceTop.Above(Row)));
            Put(Pixel, Stroke, LineCover);
        }
        XA = XB;
        A = B;
    }
}

void Slopes(const std::vector<TVertex>& P, std::vector<float>& Slope)
{
    Slope.resize(P.size());
    for (std::size_t K = 0; K + 1 < P.size(); ++K) {
        const float DX = P[K + 1].X - P[K].X;
        Slope[K] = DX > 1e-6f ? (P[K + 1].Y - P[K].Y) / DX : 0.0f;
    }
    // Past the last corner the edge goes on as it came.
    Slope.back() = P.size() > 1 ? Slope[P.size() - 2] : 0.0f;
}

} // namespace

struct TSeriesRasterizer::TScratch {
    TDeviceBand Band;
};

TSeriesRasterizer::TSeriesRasterizer() : m_scratch(std::make_unique<TScratch>()) {}

TSeriesRasterizer::~TSeriesRasterizer() = default;

void TSeriesRasterizer::Paint(QImage& Image, const TSeriesScene& Scene, const QPointF& Origin,
                              double Scale)
{
    const TCanvas Canvas{Image.bits(), Image.bytesPerLine(), Image.width(), Image.height()};
    TDeviceBand& D = m_scratch->Band;
    const float HalfWidth = float(Scale / 2);
    for (int I = 0; I < Scene.BandCount; ++I) {
        const TSceneBand& Band = Scene.Bands[std::size_t(I)];
        const qsizetype N = Band.Front.size();
        if (N == 0)
            continue;
        const auto Device = [&](const QPointF& P) {
            return TVertex{float((P.x() - Origin.x()) * Scale),
                           float((P.y() - Origin.y()) * Scale)};
        };
        // Walk every band left to right.
        const bool Reverse = Band.Front.back().x() < Band.Front.front().x();
        D.Front.resize(std::size_t(N));
        D.Back.resize(std::size_t(N));
        for (qsizetype K = 0; K < N; ++K) {
            const qsizetype From = Reverse ? N - 1 - K : K;
            D.Front[std::size_t(K)] = Device(Band.Front[From]);
            D.Back[std::size_t(K)] = Device(Band.Back[From]);
        }
        const bool LonePoint = N == 1;
        if (LonePoint) {
            // Its line runs through the slot's depth.
            D.Front.push_back(D.Back[0]);
            if (D.Front[1].X < D.Front[0].X)
                std::swap(D.Front[0], D.Front[1]);
            D.Back = D.Front;
        }
        Slopes(D.Front, D.FrontSlope);
        Slopes(D.Back, D.BackSlope);
        D.Reach.resize(D.FrontSlope.size());
        for (std::size_t K = 0; K < D.Reach.size(); ++K)
            D.Reach[K] = HalfWidth * std::sqrt(1 + D.FrontSlope[K] * D.FrontSlope[K]);
        // A face thinner than the line lies under it: not worth sweeping.
        float Thickness = 0;
        for (std::size_t K = 0; K < D.Front.size(); ++K)
            Thickness = std::max(Thickness, std::abs(D.Back[K].Y - D.Front[K].Y) +
                                                std::abs(D.Back[K].X - D.Front[K].X));
        const std::uint32_t Fill = qPremultiply(Band.Fill.rgba());
        const std::uint32_t Stroke = qPremultiply(Band.Stroke.rgba());
        if (!LonePoint && Thickness > HalfWidth)
            Sweep<true>(Canvas, D, HalfWidth, Fill, Stroke);
        else
            Sweep<false>(Canvas, D, HalfWidth, Fill, Stroke);
    }
}
