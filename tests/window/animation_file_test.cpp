// SPDX-License-Identifier: GPL-3.0-or-later
// The saved animation read back with decoders that are not ours (Qt's GIF reader and the WebP
// plugin of Qt's image formats): frames, size, delays, loop count, and each frame against the
// chart's own paint of the same frame, size and view; the delays of each format, and the
// export's refusal of a still's format. The writers alone are tested in tests/animation/.
#include "chart_test_support.h"
#include "colour_error.h"
#include "form_fixture.h"

#include "animation_export.h"
#include "bell_animation.h"
#include "file_formats.h"
#include "frame_pacer.h"
#include "run_playback.h"
#include "run_player.h"
#include "tchart.h"
#include "tchart_model.h"
#include "tspinedit.h"
#include "window_binding.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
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

void PrintTo(const TFileCase& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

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

// What a GIF frame may differ from the paint (colour_error.h): the mean absolute error of each
// channel stays under MeanError; and no channel is shifted one way by more than Bias on average
// (the measured frames: 0.05 at most; giflib's 5-bit quantiser darkened every channel by 6.3,
// and a palette that loses the flat colours' exact entries shifts them by 0.7). White stays
// white: 255 on every channel.
constexpr double MeanError = 0.5;
constexpr double Bias = 0.25;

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

void PrintTo(const TSpeedCase& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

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

// Each frame's delay in whole units of its format's: a GIF's centiseconds, never less than the
// two browsers honour, the milliseconds of WebP and the videos; the hold on the last frame. A
// still is not timed.
TEST(FrameDelay, IsInTheFormatsUnitAndAStillHasNone)
{
    struct TCase {
        TFileFormat Format;
        TPlaybackSpeed Speed;
        std::vector<int> FirstThreeMs;
        int LastMs;
    };
    const TCase Cases[] = {
        {TFileFormat::Gif, TPlaybackSpeed::Normal, {20, 20, 20}, 2000},
        {TFileFormat::Gif, TPlaybackSpeed::Half, {40, 30, 30}, 2000},
        {TFileFormat::WebP, TPlaybackSpeed::Normal, {17, 17, 16}, 2000},
        {TFileFormat::Mp4, TPlaybackSpeed::Quarter, {67, 67, 66}, 2000},
        {TFileFormat::WebM, TPlaybackSpeed::Normal, {17, 17, 16}, 2000},
        {TFileFormat::Png, TPlaybackSpeed::Normal, {0, 0, 0}, 0},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(std::string(FormatRow(Case.Format).Name) + " at " +
                     std::to_string(RefreshesPerFrame(Case.Speed)));
        const TAnimationTiming Timing{RefreshesPerFrame(Case.Speed), 2000, 0};
        for (std::int32_t Number = 1; Number <= 3; ++Number)
            EXPECT_EQ(FrameDelayMs(Case.Format, Number, Timing),
                      Case.FirstThreeMs[std::size_t(Number - 1)]);
        EXPECT_EQ(FrameDelayMs(Case.Format, FrameCount, Timing), Case.LastMs);
    }
}

// The export writes animations only: a still's format is refused before a file is touched
// or a writer made.
TEST(AnimationExport, AStillsFormatIsRefused)
{
    TChartModel Model;
    TAnimationExport Export(Model, {{40, 25}, 1, false});
    for (const TFileFormat Format : FormatsOf(TOutputKind::Still)) {
        SCOPED_TRACE(FormatRow(Format).Name);
        const TError Checked = Export.Check(Format);
        EXPECT_EQ(Checked.Kind(), TError::TKind::Limit);
        EXPECT_EQ(Checked.Reason(), AnimationTypesText());
        QBuffer Device;
        ASSERT_TRUE(Device.open(QIODevice::WriteOnly));
        EXPECT_EQ(Export.Write(Device, Format, 20, {}).Reason(), AnimationTypesText());
        EXPECT_TRUE(Device.data().isEmpty());
    }
}

} // namespace
