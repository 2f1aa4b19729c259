// SPDX-License-Identifier: GPL-3.0-or-later
// The saved animation read back with decoders that are not ours (Qt's GIF reader and the WebP
// plugin of Qt's image formats): frames, size, delays, loop count, and each frame against the
// chart's own paint of the same frame, size and view.
#include "chart_test_support.h"
#include "form_fixture.h"

#include "animation_export.h"
#include "bell_animation.h"
#include "chart_binding.h"
#include "frame_pacer.h"
#include "tchart.h"
#include "tspinedit.h"

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

struct TFileCase {
    const char* Name;
    const char* Suffix;
    // The delays the issue asks for, repeating, before the last frame's hold.
    std::vector<int> RefreshMs;
    bool Lossless;
    // Turned, raised, zoomed and panned before the export, as a user may leave it.
    bool Turned;
};

const TFileCase FileCases[] = {
    {"GifStoredView", "gif", {20}, false, false},
    {"GifTurnedView", "gif", {20}, false, true},
    {"WebPStoredView", "webp", {17, 17, 16}, true, false},
    {"WebPTurnedView", "webp", {17, 17, 16}, true, true},
};

class TAnimationFile : public TFormTest, public ::testing::WithParamInterface<TFileCase> {
protected:
    // Frame Amplitude at Size as the chart itself paints it on screen.
    QImage PaintedFrame(std::int32_t Size, std::int32_t Amplitude)
    {
        TFramePacer Unpaced(nullptr);
        TChartBinding Binding(*Form->Chart1, *Form->SpinEdit1, Unpaced);
        DrawFrame(Binding, Size, Amplitude, m_grid);
        return Form->Chart1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

private:
    TGrid m_grid;
};

// giflib's quantiser keeps 5 bits of each channel, so a colour is off by up to 7 where the
// frame has no more than 256 such colours (the stored view: 7 measured); with more, colours
// share a box of the median cut and take its mean (a turned view: up to 16 measured). Three
// 5-bit steps: a swapped channel, a wrong frame or a misplaced line are off by far more.
constexpr int GifChannelTolerance = 24;

int RedPixels(const QImage& Image)
{
    int Count = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            Count += chart_test::IsRed(Image.pixel(X, Y)) ? 1 : 0;
    return Count;
}

// The largest difference of one colour channel between two images of one size.
int LargestChannelError(const QImage& A, const QImage& B)
{
    int Largest = 0;
    for (int Y = 0; Y < A.height(); ++Y)
        for (int X = 0; X < A.width(); ++X) {
            const QRgb P = A.pixel(X, Y), Q = B.pixel(X, Y);
            Largest = std::max({Largest, std::abs(qRed(P) - qRed(Q)),
                                std::abs(qGreen(P) - qGreen(Q)), std::abs(qBlue(P) - qBlue(Q))});
        }
    return Largest;
}

TEST_P(TAnimationFile, ReadsBackAsTheRunPaintedIt)
{
    const TFileCase& C = GetParam();
    constexpr std::int32_t Size = 24;
    TChart& Chart = *Form->Chart1;
    if (C.Turned) {
        Chart.SetRotation(20);
        Chart.SetElevation(330);
        Chart.SetZoom(150);
        Chart.SetHorizOffset(-30);
        Chart.SetVertOffset(12);
    }
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString File = Folder.filePath(QStringLiteral("bell.") + QLatin1String(C.Suffix));
    const TError Error = Form->SaveAnimationTo(File, Size, {});
    ASSERT_FALSE(Error) << Error.Reason().toStdString();

    QImageReader Reader(File);
    ASSERT_TRUE(Reader.canRead()) << Reader.errorString().toStdString();
    EXPECT_EQ(Reader.imageCount(), FrameCount);
    EXPECT_EQ(Reader.loopCount(), -1); // forever, as Qt reports it
    const QSize Pixels = Chart.size() * Chart.devicePixelRatioF();
    std::vector<QImage> Frames;
    for (std::int32_t K = 1; K <= FrameCount; ++K) {
        SCOPED_TRACE(K);
        const QImage Frame = Reader.read();
        ASSERT_FALSE(Frame.isNull()) << Reader.errorString().toStdString();
        EXPECT_EQ(Frame.size(), Pixels);
        const int Expected =
            K == FrameCount ? 2000 : C.RefreshMs[std::size_t(K - 1) % C.RefreshMs.size()];
        EXPECT_EQ(Reader.nextImageDelay(), Expected);
        Frames.push_back(Frame.convertToFormat(QImage::Format_RGB32));
    }
    EXPECT_LT(RedPixels(Frames.front()), RedPixels(Frames.back()));

    // What the chart shows now is not what the export drew: the export's chart is its own.
    EXPECT_EQ(Chart.SeriesList().Count(), 0);
    for (std::int32_t K = 1; K <= FrameCount; ++K) {
        SCOPED_TRACE(K);
        const QImage Painted = PaintedFrame(Size, K);
        const QImage& Decoded = Frames[std::size_t(K - 1)];
        ASSERT_EQ(Decoded.size(), Painted.size());
        if (C.Lossless)
            EXPECT_EQ(Decoded, Painted);
        else
            EXPECT_LE(LargestChannelError(Decoded, Painted), GifChannelTolerance);
    }
}

INSTANTIATE_TEST_SUITE_P(Types, TAnimationFile, ::testing::ValuesIn(FileCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
