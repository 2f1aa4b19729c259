// SPDX-License-Identifier: GPL-3.0-or-later
// The GIF and WebP writers alone, read back with decoders that are not ours (Qt's GIF reader
// and the WebP plugin of Qt's image formats): pictures that are no chart, through the GIF
// writer's palette; transparent frames through both; and no writer for a still's format.
#include "colour_error.h"

#include "animation_writers.h"
#include "file_formats.h"
#include "tanimation_writer.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QRgb>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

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

void PrintTo(const TPictureCase& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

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
        MakeAnimationWriter(TFileFormat::Gif, File, Picture.size(), 0);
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
    TFileFormat Type;
    const char* Format;
    bool OneBitAlpha;
};

void PrintTo(const TTransparentCase& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

const TTransparentCase TransparentCases[] = {
    {"Gif", TFileFormat::Gif, "gif", true},
    {"WebP", TFileFormat::WebP, "webp", false},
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

// The factory makes writers of the animations' formats only, and a still's holds nothing.
TEST(AnimationWriters, AStillsFormatHasNoWriter)
{
    for (const TFileFormat Format : FormatsOf(TOutputKind::Still)) {
        SCOPED_TRACE(FormatRow(Format).Name);
        QBuffer Device;
        ASSERT_TRUE(Device.open(QIODevice::WriteOnly));
        EXPECT_EQ(MakeAnimationWriter(Format, Device, {40, 25}, 0), nullptr);
        EXPECT_EQ(AnimationWriterBytes(Format, {40, 25}, 30), 0u);
    }
}

} // namespace
