// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_renderer.h"

#include "chart_painter.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include <cmath>
#include <cstring>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#endif

namespace {

// Whether two summaries give the same walls, axes and legend: the values themselves
// only matter to an axis that scales itself.
bool SameStaticInputs(const TDataSummary& A, const TDataSummary& B, const TAxisSettings& Axis)
{
    if (A.SeriesCount != B.SeriesCount || A.MaxPointCount != B.MaxPointCount ||
        A.Legend != B.Legend)
        return false;
    if (!Axis.AutoMinimum() && !Axis.AutoMaximum())
        return true;
    return A.HasValues == B.HasValues && A.MinimumY == B.MinimumY && A.MaximumY == B.MaximumY;
}

// The device pixels Area touches. A picture drawn at a scale is laid out on its size over the
// scale, which maps back to whole pixels but for the last bits of a double: an edge within a
// millionth of a pixel of a whole one is taken as that one, not as a pixel more.
QRect AlignedPixels(const QRectF& Area)
{
    const auto Snapped = [](double Edge) {
        const double Whole = std::round(Edge);
        return std::abs(Edge - Whole) < 1e-6 ? Whole : Edge;
    };
    return QRectF(QPointF(Snapped(Area.left()), Snapped(Area.top())),
                  QPointF(Snapped(Area.right()), Snapped(Area.bottom())))
        .toAlignedRect();
}

// Whether no pixel of Image, of Format_ARGB32_Premultiplied, lets anything behind it show.
bool EveryPixelOpaque(const QImage& Image)
{
    for (int Y = 0; Y < Image.height(); ++Y) {
        const auto* Line = reinterpret_cast<const QRgb*>(Image.constScanLine(Y));
        for (int X = 0; X < Image.width(); ++X)
            if (qAlpha(Line[X]) != 255)
                return false;
    }
    return true;
}

// The image Painter draws into, if an opaque frame put straight into its Pixels gives the
// picture that drawing the frame's image there would: the painter's device is an image of a
// format the bands are drawn in (32 bits a pixel, premultiplied or opaque; an image being
// painted is never shared, Qt copies it instead), Pixels lie within it and within the
// system's clip (a widget's paint event), the target covers them exactly (Mapped, the target in
// device pixels, has whole edges) and the painter neither fades nor mixes what it draws.
QImage* StraightTarget(QPainter& Painter, const QRect& Pixels, const QRectF& Mapped)
{
    QPaintEngine* Engine = Painter.paintEngine();
    QPaintDevice* Device = Engine->paintDevice();
    if (Device == nullptr || Device->devType() != QInternal::Image || Painter.opacity() != 1 ||
        Painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    auto* Image = static_cast<QImage*>(Device);
    if ((Image->format() != QImage::Format_ARGB32_Premultiplied &&
         Image->format() != QImage::Format_RGB32) ||
        !Image->rect().contains(Pixels))
        return nullptr;
    const auto Whole = [](double Edge, int Pixel) { return std::abs(Edge - Pixel) < 1e-6; };
    if (!Whole(Mapped.left(), Pixels.left()) || !Whole(Mapped.top(), Pixels.top()) ||
        !Whole(Mapped.right(), Pixels.left() + Pixels.width()) ||
        !Whole(Mapped.bottom(), Pixels.top() + Pixels.height()))
        return nullptr;
    const QRegion System = Engine->systemClip();
    if (!System.isEmpty() && !QRegion(Pixels).subtracted(System).isEmpty())
        return nullptr;
    return Image;
}

// Clears the upper halves of the wide vector registers, where the processor has them. The bands
// are drawn by code of the baseline instruction set (SSE); code run before it that used the
// wide registers (the C library's copies choose AVX-512 where the processor has it) can leave
// their upper halves in use, and until they are cleared the bands took twice as long on the
// machine the benchmarks ran on. Qt's image drawing clears them on its way out, so only a frame
// drawn without it needs this.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
__attribute__((target("avx"))) void ZeroUpperHalves()
{
    _mm256_zeroupper();
}

void LeaveWideVectors()
{
    static const bool HasAvx = __builtin_cpu_supports("avx");
    if (HasAvx)
        ZeroUpperHalves();
}
#else
void LeaveWideVectors() {}
#endif

} // namespace

void TChartRenderer::Update(const QRectF& Target, const TChartSnapshot& Snapshot,
                            TChartBackground Background)
{
    TScenes& S = m_scenes;
    if (Target != S.Target || Background != S.Background) {
        S.Target = Target;
        S.Background = Background;
        S.StaticValid = false;
    }
    if (Snapshot.Settings != S.Settings || Snapshot.Font != S.Font ||
        Snapshot.Palette != S.Palette || Snapshot.Locale != S.Locale ||
        Snapshot.HighContrast != S.HighContrast) {
        S.Settings = Snapshot.Settings;
        S.Font = Snapshot.Font;
        S.Palette = Snapshot.Palette;
        S.Locale = Snapshot.Locale;
        S.HighContrast = Snapshot.HighContrast;
        S.StaticValid = false;
    }
    if (Snapshot.DataRevision != S.DataRevision)
        S.SeriesValid = false;
    if (!S.SeriesValid) {
        SummarizeData(Snapshot.Series, S.Fresh);
        if (!SameStaticInputs(S.Fresh, S.Summary, S.Settings.LeftAxis))
            S.StaticValid = false;
        std::swap(S.Fresh, S.Summary);
    }
    if (!S.StaticValid) {
        BuildStaticScene(Target, S.Font, S.Palette, S.HighContrast, S.Locale, S.Settings, S.Summary,
                         S.Static);
        if (S.Background == TChartBackground::None)
            S.Static.Background = QColor();
        S.StaticValid = true;
        S.SeriesValid = false; // the bands follow the static scene's layout
        m_pixels.LayerStale = true;
    }
    if (!S.SeriesValid) {
        BuildSeriesScene(Snapshot.Series, S.Summary, S.Static.Layout, S.Static.Colours, S.Series,
                         TSceneBacks::WhereFacesShow);
        S.DataRevision = Snapshot.DataRevision;
        S.SeriesValid = true;
        m_pixels.FrameState = TFrameState::Stale;
    }
}

QRectF TChartRenderer::PlotArea(const QRectF& Target, const TChartSnapshot& Snapshot) const
{
    const TScenes& S = m_scenes;
    const bool DataCurrent = S.SeriesValid && Snapshot.DataRevision == S.DataRevision;
    if (DataCurrent && S.StaticValid && Target == S.Target && Snapshot.Settings == S.Settings &&
        Snapshot.Font == S.Font && Snapshot.Locale == S.Locale)
        return S.Static.Layout.Plot;
    return ComputeLayout(Target, Snapshot.Font, Snapshot.Locale, Snapshot.Settings,
                         DataCurrent ? S.Summary : SummarizeData(Snapshot.Series))
        .Plot;
}

std::optional<QPointF> TChartRenderer::Drawn(std::span<const TSeriesSnapshot> Series, int Position,
                                             int Index) const
{
    const std::optional<TPlacedPoint> Point = Placed(Series, Position, Index);
    if (!Point || !Point->Plot.contains(Point->At))
        return std::nullopt;
    return Point->At;
}

std::optional<TPlacedPoint> TChartRenderer::Placed(std::span<const TSeriesSnapshot> Series,
                                                   int Position, int Index) const
{
    if (Position < 0 || Position >= int(Series.size()) || Index < 0 ||
        Index >= Series[std::size_t(Position)].Count())
        return std::nullopt;
    const double Value = Series[std::size_t(Position)].Values[std::size_t(Index)];
    if (!std::isfinite(Value))
        return std::nullopt;
    const TChartLayout& Layout = m_scenes.Static.Layout;
    return TPlacedPoint{DrawnPoint(Layout, int(Series.size()), Position, Index, Value),
                        Layout.Plot};
}

TLineColours TChartRenderer::DrawnColours(std::span<const TSeriesSnapshot> Series, int Position,
                                          int Index) const
{
    const TSceneColours& Colours = m_scenes.Static.Colours;
    const TSeriesSnapshot& S = Series[std::size_t(Position)];
    if (Colours.Look != TColourLook::Height)
        return Colours.Line(S.DrawColor(Index));
    const TAxisTicks& Up = m_scenes.Static.Layout.LeftTicks;
    return Colours.AtHeight(
        ViridisIndex((S.Values[std::size_t(Index)] - Up.Minimum) / (Up.Maximum - Up.Minimum)));
}

void TChartRenderer::Render(QPainter& Painter, const QRectF& Target, const TChartSnapshot& Snapshot,
                            TChartBackground Background)
{
    Update(Target, Snapshot, Background);
    m_drewStraight = false;
    const TPainterSave Save(Painter);
    const bool Clipped = Painter.hasClipping();
    Painter.setClipRect(Target, Qt::IntersectClip);
    if (PaintThroughImage(Painter, Target, Clipped))
        return;
    PaintStaticScene(Painter, m_scenes.Static);
    // QPainter fills every face.
    CompleteBacks(Snapshot.Series, m_scenes.Static.Layout, m_scenes.Series);
    PaintSeriesScene(Painter, m_scenes.Series);
}

bool TChartRenderer::PaintThroughImage(QPainter& Painter, const QRectF& Target, bool Clipped)
{
    const QTransform Device = Painter.deviceTransform();
    const double Scale = Device.m11();
    if (Device.type() > QTransform::TxScale || Device.m22() != Scale || Scale <= 0 ||
        Painter.paintEngine() == nullptr || Painter.paintEngine()->type() != QPaintEngine::Raster)
        return false;

    // The target in device pixels, rounded outward: at a fractional scale or offset its
    // edges cut pixels, which are composed whole here; the clip Render set keeps only
    // their share, as it does for QPainter's own drawing.
    const QRectF Mapped = Device.mapRect(Target);
    const QRect Pixels = AlignedPixels(Mapped);
    if (Pixels.isEmpty())
        return true;
    // From the chart's coordinates to the image's pixels.
    const QTransform ToImage = Device * QTransform::fromTranslate(-Pixels.left(), -Pixels.top());
    TPixels& P = m_pixels;
    // Images the size of the target: where memory cannot be had for them, the scenes are drawn
    // straight onto the painter instead, slower but needing nothing more.
    if (P.Layer.size() != Pixels.size()) {
        P.Layer = QImage(Pixels.size(), QImage::Format_ARGB32_Premultiplied);
        P.LayerStale = true;
        if (P.Layer.isNull())
            return false;
    }
    if (P.LayerStale || P.Transform != ToImage) {
        // The scene is drawn as on a device of this pixel ratio, so that text is hinted as QPainter
        // would hint it on the target.
        P.Layer.setDevicePixelRatio(Scale);
        P.Layer.fill(Qt::transparent);
        {
            QPainter LayerPainter(&P.Layer);
            LayerPainter.setTransform(ToImage * QTransform::fromScale(1 / Scale, 1 / Scale));
            PaintStaticScene(LayerPainter, m_scenes.Static);
        }
        P.LayerOpaque = EveryPixelOpaque(P.Layer);
        P.Transform = ToImage;
        P.LayerStale = false;
        P.FrameState = TFrameState::Stale;
    }
    // Where the bands are drawn, their pixels as the frame image holds them.
    const QPointF Origin = ToImage.inverted().map(QPointF(0, 0));
    if (P.FrameState == TFrameState::Stale && P.LayerOpaque && !Clipped) {
        if (QImage* Into = StraightTarget(Painter, Pixels, Mapped)) {
            // The frame is opaque, so drawing its image would only have copied it: the static
            // parts are copied into the target and the bands drawn over them there, each pixel
            // as in the frame image.
            const qsizetype Stride = Into->bytesPerLine();
            uchar* Corner = Into->bits() + Pixels.top() * Stride + Pixels.left() * 4;
            const auto Row = std::size_t(Pixels.width()) * 4;
            for (int Y = 0; Y < Pixels.height(); ++Y)
                std::memcpy(Corner + Y * Stride, P.Layer.constScanLine(Y), Row);
            QImage View(Corner, Pixels.width(), Pixels.height(), Stride,
                        QImage::Format_ARGB32_Premultiplied);
            LeaveWideVectors();
            P.Rasterizer.Paint(View, m_scenes.Series, Origin, Scale);
            P.FrameState = TFrameState::DrawnStraight;
            m_drewStraight = true;
            return true;
        }
    }
    if (P.FrameState != TFrameState::Composed) {
        if (P.Frame.size() != Pixels.size()) {
            P.Frame = QImage(Pixels.size(), QImage::Format_ARGB32_Premultiplied);
            if (P.Frame.isNull())
                return false;
        }
        std::memcpy(P.Frame.bits(), P.Layer.constBits(), std::size_t(P.Layer.sizeInBytes()));
        P.Rasterizer.Paint(P.Frame, m_scenes.Series, Origin, Scale);
        P.FrameState = TFrameState::Composed;
    }
    // The frame is in device pixels: undo the device's scale (and any transform) so it is
    // copied pixel for pixel, not resampled. A fractional scale would otherwise take
    // Qt's scaled image drawing, slower and blurred.
    Painter.resetTransform();
    Painter.setWorldTransform(Painter.deviceTransform().inverted());
    Painter.drawImage(QPointF(Pixels.topLeft()), P.Frame);
    return true;
}
