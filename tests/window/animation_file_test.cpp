// SPDX-License-Identifier: GPL-3.0-or-later
// The saved animation read back with decoders that are not ours (Qt's GIF reader and the WebP
// plugin of Qt's image formats): frames, size, delays, loop count, and each frame against the
// chart's own paint of the same frame, size and view.
#include "chart_test_support.h"
#include "form_fixture.h"

#include "animation_export.h"
#include "animation_writers.h"
#include "bell_animation.h"
#include "frame_pacer.h"
#include "run_playback.h"
#include "run_player.h"
#include "tanimation_writer.h"
#include "tchart.h"
#include "tspinedit.h"
#include "window_binding.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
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
    // A GIF: the least share of each frame's pixels within ChannelStep of the paint on every
    // channel. The stored view's frames have 700 to 1,300 colours, a turned one's up to 4,200,
    // for 256 palette entries: 99.9 % and 99 % (measured at least 99.97 % and 99.5 %).
    double ShareWithinStep = 1;
};

const TFileCase FileCases[] = {
    {"GifStoredView", "gif", {20}, false, false, 0.999},
    {"GifTurnedView", "gif", {20}, false, true, 0.99},
    {"WebPStoredView", "webp", {17, 17, 16}, true, false},
    {"WebPTurnedView", "webp", {17, 17, 16}, true, true},
};

class TAnimationFile : public TFormTest, public ::testing::WithParamInterface<TFileCase> {
protected:
    // Frame Amplitude at Size as the chart itself paints it on screen.
    QImage PaintedFrame(std::int32_t Size, std::int32_t Amplitude)
    {
        TFramePacer Unpaced(nullptr);
        TWindowBinding Binding(*Form->Chart1, *Form->SpinEdit1, Unpaced);
        DrawFrame(Binding, Size, Amplitude, m_grid);
        return Form->Chart1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

private:
    TGrid m_grid;
};

// What a GIF frame may differ from the paint. A pixel is "within the step" when each channel is
// off by ChannelStep or less; the mean absolute error of each channel stays under MeanError; and
// no channel is shifted one way by more than Bias on average (the measured frames: 0.05 at most;
// giflib's 5-bit quantiser darkened every channel by 6.3, and a palette that loses the flat
// colours' exact entries shifts them by 0.7). White stays white: 255 on every channel.
constexpr int ChannelStep = 4;
constexpr double MeanError = 0.5;
constexpr double Bias = 0.25;

struct TColourError {
    std::array<double, 3> Mean{};  // mean absolute error of red, green and blue
    std::array<double, 3> Shift{}; // signed mean error of red, green and blue
    double ShareWithinStep = 0;
    int WhiteMissed = 0; // white pixels of the paint that are not white in the frame
};

TColourError CompareColours(const QImage& Decoded, const QImage& Painted)
{
    TColourError Error;
    std::int64_t Within = 0;
    for (int Y = 0; Y < Painted.height(); ++Y)
        for (int X = 0; X < Painted.width(); ++X) {
            const QRgb P = Decoded.pixel(X, Y), Q = Painted.pixel(X, Y);
            const std::array<int, 3> Off = {qRed(P) - qRed(Q), qGreen(P) - qGreen(Q),
                                            qBlue(P) - qBlue(Q)};
            int Largest = 0;
            for (std::size_t C = 0; C < Off.size(); ++C) {
                Error.Mean[C] += std::abs(Off[C]);
                Error.Shift[C] += Off[C];
                Largest = std::max(Largest, std::abs(Off[C]));
            }
            Within += Largest <= ChannelStep ? 1 : 0;
            if (qRgb(qRed(Q), qGreen(Q), qBlue(Q)) == qRgb(255, 255, 255) &&
                qRgb(qRed(P), qGreen(P), qBlue(P)) != qRgb(255, 255, 255))
                ++Error.WhiteMissed;
        }
    const double Pixels = double(Painted.width()) * double(Painted.height());
    for (std::size_t C = 0; C < 3; ++C) {
        Error.Mean[C] /= Pixels;
        Error.Shift[C] /= Pixels;
    }
    Error.ShareWithinStep = double(Within) / Pixels;
    return Error;
}

int RedPixels(const QImage& Image)
{
    int Count = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            Count += chart_test::IsRed(Image.pixel(X, Y)) ? 1 : 0;
    return Count;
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
    // The worst frame's figures, for the test report (--gtest_output=xml).
    double WorstMean = 0, WorstShift = 0, LeastShare = 1;
    for (std::int32_t K = 1; K <= FrameCount; ++K) {
        SCOPED_TRACE(K);
        const QImage Painted = PaintedFrame(Size, K);
        const QImage& Decoded = Frames[std::size_t(K - 1)];
        ASSERT_EQ(Decoded.size(), Painted.size());
        if (C.Lossless) {
            EXPECT_EQ(Decoded, Painted);
            continue;
        }
        const TColourError Error = CompareColours(Decoded, Painted);
        for (std::size_t Channel = 0; Channel < 3; ++Channel) {
            SCOPED_TRACE(Channel);
            EXPECT_LE(Error.Mean[Channel], MeanError);
            EXPECT_LE(std::abs(Error.Shift[Channel]), Bias);
            WorstMean = std::max(WorstMean, Error.Mean[Channel]);
            WorstShift = std::max(WorstShift, std::abs(Error.Shift[Channel]));
        }
        EXPECT_GE(Error.ShareWithinStep, C.ShareWithinStep);
        EXPECT_EQ(Error.WhiteMissed, 0);
        LeastShare = std::min(LeastShare, Error.ShareWithinStep);
    }
    if (!C.Lossless) {
        RecordProperty("WorstMeanError", QString::number(WorstMean, 'f', 3).toStdString());
        RecordProperty("WorstShift", QString::number(WorstShift, 'f', 3).toStdString());
        RecordProperty("LeastShareWithinStep", QString::number(LeastShare, 'f', 5).toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Types, TAnimationFile, ::testing::ValuesIn(FileCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// At a slower speed each frame lasts as many refreshes as on screen: the delays are the steps of
// the whole centiseconds (GIF) or milliseconds (WebP) elapsed, so thirty frames last what they do
// on screen; the last frame's hold stays.
struct TSpeedCase {
    const char* Name;
    TPlaybackSpeed Speed;
    const char* Suffix;
    std::vector<int> RefreshMs; // repeating
};

const TSpeedCase SpeedCases[] = {
    {"GifNormal", TPlaybackSpeed::Normal, "gif", {20}},
    {"GifHalf", TPlaybackSpeed::Half, "gif", {40, 30, 30}},
    {"GifQuarter", TPlaybackSpeed::Quarter, "gif", {70, 70, 60}},
    {"GifEighth", TPlaybackSpeed::Eighth, "gif", {140, 130, 130}},
    {"WebPHalf", TPlaybackSpeed::Half, "webp", {34, 33, 33}},
    {"WebPQuarter", TPlaybackSpeed::Quarter, "webp", {67, 67, 66}},
    {"WebPEighth", TPlaybackSpeed::Eighth, "webp", {134, 133, 133}},
};

class TAnimationSpeed : public TFormTest, public ::testing::WithParamInterface<TSpeedCase> {};

TEST_P(TAnimationSpeed, FramesLastTheChosenRefreshes)
{
    const TSpeedCase& C = GetParam();
    Form->Player().SpeedAction(C.Speed)->trigger();
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString File = Folder.filePath(QStringLiteral("bell.") + QLatin1String(C.Suffix));
    const TError Error = Form->SaveAnimationTo(File, 20, {});
    ASSERT_FALSE(Error) << Error.Reason().toStdString();

    QImageReader Reader(File);
    ASSERT_EQ(Reader.imageCount(), FrameCount);
    for (std::int32_t K = 1; K <= FrameCount; ++K) {
        SCOPED_TRACE(K);
        ASSERT_FALSE(Reader.read().isNull()) << Reader.errorString().toStdString();
        EXPECT_EQ(Reader.nextImageDelay(),
                  K == FrameCount ? 2000 : C.RefreshMs[std::size_t(K - 1) % C.RefreshMs.size()]);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, TAnimationSpeed, ::testing::ValuesIn(SpeedCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Frames that are no chart, through the GIF writer alone and read back with Qt's GIF reader.
// Each has a white square of 16 x 16 pixels (0.4 % of it) in a corner. A frame of no more
// colours than a palette holds comes back exactly. One of 4,096 colours keeps its white however
// little of it there is. One of more colours than the writer counts one by one (a photograph,
// say) is counted with 5 bits a channel. 256 entries for thousands of colours strewn over the
// whole cube leave a frame off by 8 to 13 on average and 46 at most (measured), shifted by
// less than 1.5 either way; a pixel given another's entry is off by 85 on average, and the
// middle of the 5-bit steps lost shifts every channel by 2.5 to 3.5.
struct TPictureCase {
    const char* Name;
    int Colours;      // distinct colours besides the white, strewn over the whole colour cube
    int LargestError; // on any channel of any pixel
    double MeanError; // of each channel
    double Shift;     // of each channel, either way
    bool WhiteKept;
    QImage::Format Format; // as handed to the writer: the program's own, or one it converts
};

const TPictureCase PictureCases[] = {
    {"PaletteSized", 255, 0, 0, 0, true, QImage::Format_RGB888},
    {"ThousandsOfColours", 4096, 64, 16, 2, true, QImage::Format_ARGB32_Premultiplied},
    {"MoreThanTheTableHolds", 65536, 64, 16, 2, false, QImage::Format_RGB32},
};

class TGifPicture : public ::testing::TestWithParam<TPictureCase> {};

TEST_P(TGifPicture, ReadsBackWithinItsBounds)
{
    const TPictureCase& C = GetParam();
    QImage Picture(256, 256, QImage::Format_RGB32);
    std::uint32_t Seed = 1;
    std::vector<QRgb> Colours(std::size_t(C.Colours));
    for (QRgb& Colour : Colours) {
        Seed = Seed * 1664525U + 1013904223U;
        Colour = qRgb(int(Seed >> 24), int(Seed >> 16) & 0xFF, int(Seed >> 8) & 0xFF);
    }
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X)
            Picture.setPixel(X, Y,
                             X < 16 && Y < 16
                                 ? qRgb(255, 255, 255)
                                 : Colours[std::size_t(Y * Picture.width() + X) % Colours.size()]);

    QBuffer File;
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    const std::unique_ptr<TAnimationWriter> Writer =
        MakeAnimationWriter(TAnimationType::Gif, File, Picture.size(), 0);
    TError Error = Writer->AddFrame(Picture.convertToFormat(C.Format), 2000);
    ASSERT_FALSE(Error) << Error.Reason().toStdString();
    Error = Writer->Finish();
    ASSERT_FALSE(Error) << Error.Reason().toStdString();
    File.close();

    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    QImageReader Reader(&File, "gif");
    const QImage Decoded = Reader.read().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(Decoded.size(), Picture.size()) << Reader.errorString().toStdString();
    const TColourError Off = CompareColours(Decoded, Picture);
    int Largest = 0;
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X) {
            const QRgb P = Decoded.pixel(X, Y), Q = Picture.pixel(X, Y);
            Largest = std::max({Largest, std::abs(qRed(P) - qRed(Q)),
                                std::abs(qGreen(P) - qGreen(Q)), std::abs(qBlue(P) - qBlue(Q))});
        }
    EXPECT_LE(Largest, C.LargestError);
    for (std::size_t Channel = 0; Channel < 3; ++Channel) {
        SCOPED_TRACE(Channel);
        EXPECT_LE(Off.Mean[Channel], C.MeanError);
        EXPECT_LE(std::abs(Off.Shift[Channel]), C.Shift);
    }
    if (C.WhiteKept) {
        EXPECT_EQ(Off.WhiteMissed, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, TGifPicture, ::testing::ValuesIn(PictureCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Transparent frames through the GIF and WebP writers, read back with Qt's readers. A square
// moves across a transparent frame, leaving transparent pixels behind it, which the frame
// before must clear; its left column is half opaque (alpha 100), its right one mostly (200).
// WebP keeps every pixel's alpha; GIF keeps one bit: under half opaque is transparent, any
// other is opaque in its unblended colour.
struct TTransparentCase {
    const char* Name;
    TAnimationType Type;
    const char* Format;
    bool OneBitAlpha;
};

const TTransparentCase TransparentCases[] = {
    {"Gif", TAnimationType::Gif, "gif", true},
    {"WebP", TAnimationType::WebP, "webp", false},
};

class TTransparentAnimation : public ::testing::TestWithParam<TTransparentCase> {};

QImage MovingSquare(int Number)
{
    QImage Frame(64, 48, QImage::Format_ARGB32);
    Frame.fill(Qt::transparent);
    // The first and the last frame differ where the last one's square was: the animation loops.
    const int Left = 4 + 6 * (Number % 6);
    for (int Y = 10; Y < 30; ++Y)
        for (int X = Left; X < Left + 16; ++X)
            Frame.setPixel(X, Y,
                           X == Left        ? qRgba(40, 80, 160, 100)
                           : X == Left + 15 ? qRgba(200, 40, 20, 200)
                                            : qRgba(255, 0, 0, 255));
    return Frame.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST_P(TTransparentAnimation, ReadsBackWithItsAlpha)
{
    const TTransparentCase& C = GetParam();
    constexpr int Frames = 8;
    QBuffer File;
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    {
        const std::unique_ptr<TAnimationWriter> Writer =
            MakeAnimationWriter(C.Type, File, {64, 48}, 0, true);
        for (int Number = 1; Number <= Frames; ++Number) {
            const TError Error = Writer->AddFrame(MovingSquare(Number), 40);
            ASSERT_FALSE(Error) << Error.Reason().toStdString();
        }
        const TError Error = Writer->Finish();
        ASSERT_FALSE(Error) << Error.Reason().toStdString();
    }
    File.close();
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    QImageReader Reader(&File, C.Format);
    EXPECT_EQ(Reader.imageCount(), Frames);
    for (int Number = 1; Number <= Frames; ++Number) {
        SCOPED_TRACE(Number);
        const QImage Decoded = Reader.read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(Decoded.size(), QSize(64, 48)) << Reader.errorString().toStdString();
        const QImage Given = MovingSquare(Number).convertToFormat(QImage::Format_ARGB32);
        int Wrong = 0;
        for (int Y = 0; Y < Given.height(); ++Y)
            for (int X = 0; X < Given.width(); ++X) {
                const QRgb G = Given.pixel(X, Y), D = Decoded.pixel(X, Y);
                if (!C.OneBitAlpha) {
                    Wrong += G == D || (qAlpha(G) == 0 && qAlpha(D) == 0) ? 0 : 1;
                    continue;
                }
                const bool Opaque = qAlpha(G) >= 128;
                Wrong += Opaque ? (qAlpha(D) == 255 && std::abs(qRed(D) - qRed(G)) <= 4 &&
                                           std::abs(qGreen(D) - qGreen(G)) <= 4 &&
                                           std::abs(qBlue(D) - qBlue(G)) <= 4
                                       ? 0
                                       : 1)
                                : (qAlpha(D) == 0 ? 0 : 1);
            }
        EXPECT_EQ(Wrong, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, TTransparentAnimation, ::testing::ValuesIn(TransparentCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
