// SPDX-License-Identifier: GPL-3.0-or-later
// The memory question for vector pictures against what saving one really takes: the growth
// of resident memory, at its peak, while an SVG or PDF of N series of N points is made and
// written, or a PNG of many pixels. The same for the animation writers' share of an export:
// what a writer holds while it takes a run's thirty frames.
#include "lines_frame.h"
#include "resident_memory.h"
#include "sanitizers.h"

#include "animation_writers.h"
#include "chart_export.h"
#include "chart_picture.h"
#include "tanimation_writer.h"
#include "tchart.h"
#include "video_module.h"

#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// This binary is not where the program is: the video module is where the build put it.
[[maybe_unused]] const bool ModuleFolderSet = [] {
    SetVideoModuleFolder(QStringLiteral(GAUSSBELL_MODULE_BUILD_DIR));
    return true;
}();

void FillBell(TChart& Chart, int N)
{
    Chart.SeriesList().Clear();
    for (int I = 0; I < N; ++I)
        Chart.CreateLineSeries()->SetParentChart(&Chart.Model());
    const double Middle = (N - 1) / 2.0;
    for (int I = 0; I < N; ++I)
        for (int J = 0; J < N; ++J) {
            const double X = I - Middle, Y = J - Middle;
            (void)Chart.SeriesList()[I]->AddY(30 * std::exp(-(X * X + Y * Y) / 100) / 2.5066,
                                              QString(), 0x0000FF);
        }
}

struct TSaveRow {
    const char* Suffix;
    int N;
};

class TVectorPictureMemory : public ::testing::TestWithParam<TSaveRow> {};

TEST_P(TVectorPictureMemory, EstimateCoversTheGrowthWithoutRefusingWhatFits)
{
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer's allocator keeps its own books";
    if (!ResetResidentPeak())
        GTEST_SKIP() << "this system cannot restart the peak of resident memory";
    const TSaveRow& Row = GetParam();
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    TChart Chart;
    Chart.resize(Chart.sizeHint());
    // A small picture first: fonts and the writers' fixed parts are then in place.
    FillBell(Chart, 2);
    ASSERT_FALSE(Chart.Export().SaveTo(Folder.filePath(QStringLiteral("small.") + Row.Suffix)));
    FillBell(Chart, Row.N);
#if defined(__GLIBC__)
    malloc_trim(0); // what earlier tests freed is not there to be reused
#endif
    const std::int64_t Before = ResidentMemory().Now;
    ASSERT_TRUE(ResetResidentPeak());
    const QString Large = Folder.filePath(QStringLiteral("large.") + Row.Suffix);
    const TError Error = Chart.Export().SaveTo(Large);
    ASSERT_FALSE(Error) << Error.Reason().toStdString();
    const long double Measured = static_cast<long double>(ResidentMemory().Peak - Before);
    const long double Estimated = static_cast<long double>(
        PictureBytes(QString::fromLatin1(Row.Suffix) == QLatin1String("svg") ? TFileFormat::Svg
                                                                             : TFileFormat::Pdf,
                     {}, std::size_t(Row.N) * std::size_t(Row.N)));
    std::cout << Row.Suffix << " at size " << Row.N << ": " << double(Measured) / 1048576.0
              << " MiB measured, " << double(Estimated) / 1048576.0 << " MiB estimated, file "
              << QFileInfo(Large).size() << " bytes" << std::endl;
    RecordProperty("measured_bytes", std::to_string(std::int64_t(Measured)));
    // Below the growth, a save could still be killed; far above it, pictures that fit would
    // be refused.
    EXPECT_GE(Estimated, Measured);
    EXPECT_LE(Estimated, 2.5L * Measured);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TVectorPictureMemory,
                         ::testing::Values(TSaveRow{"svg", 100}, TSaveRow{"svg", 1000},
                                           TSaveRow{"pdf", 100}, TSaveRow{"pdf", 1000}),
                         [](const auto& Info) {
                             return std::string(Info.param.Suffix) + "_" +
                                    std::to_string(Info.param.N);
                         });

// Counts the bytes and keeps none: what the file costs where it goes is not the writer's.
class TDiscard final : public QIODevice {
public:
    TDiscard() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 Size) override { return Size; }
};

// A PNG of a large target: the picture's image, the renderer's two and the encoding. Its
// estimate is what a save from the command line is refused by, before anything is drawn.
TEST(TPngPictureMemory, EstimateCoversTheGrowthWithoutRefusingWhatFits)
{
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer's allocator keeps its own books";
    if (!ResetResidentPeak())
        GTEST_SKIP() << "this system cannot restart the peak of resident memory";
    TChart Chart;
    Chart.resize(Chart.sizeHint());
    FillBell(Chart, 20);
    TChartSnapshot Snapshot;
    Chart.Model().FillSnapshot(Snapshot);
    const auto WritePng = [&Snapshot](QSize Size) {
        TDiscard Sink;
        return WritePicture(Sink, TFileFormat::Png, Snapshot, TRenderTarget{Size, 1, false});
    };
    // A small picture first: fonts and the encoder's tables are then in place.
    ASSERT_FALSE(WritePng({400, 250}));
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    const TRenderTarget Large{{4000, 2500}, 1, false};
    const std::int64_t Before = ResidentMemory().Now;
    ASSERT_TRUE(ResetResidentPeak());
    const TError Error = WritePng(Large.Size);
    ASSERT_FALSE(Error) << Error.Reason().toStdString();
    const long double Measured = static_cast<long double>(ResidentMemory().Peak - Before);
    const long double Estimated =
        static_cast<long double>(PictureBytes(TFileFormat::Png, Large, 400));
    std::cout << "png at 4000 x 2500: " << double(Measured) / 1048576.0 << " MiB measured, "
              << double(Estimated) / 1048576.0 << " MiB estimated" << std::endl;
    RecordProperty("measured_bytes", std::to_string(std::int64_t(Measured)));
    EXPECT_GE(Estimated, Measured);
    EXPECT_LE(Estimated, 2.5L * Measured);
}

struct TWriterRow {
    const char* Name;
    TFileFormat Type;
};

class TAnimationWriterMemory : public ::testing::TestWithParam<TWriterRow> {};

TEST_P(TAnimationWriterMemory, EstimateCoversTheGrowthWithoutRefusingWhatFits)
{
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer's allocator keeps its own books";
    if (!ResetResidentPeak())
        GTEST_SKIP() << "this system cannot restart the peak of resident memory";
    const TFileFormat Type = GetParam().Type;
    // A window filling a large screen at scale 2.
    const QSize Size(2560, 1600);
    constexpr int FrameCount = 30;
    const auto WriteRun = [Type](QSize At, QImage& Frame) {
        TDiscard Sink;
        const std::unique_ptr<TAnimationWriter> Writer = MakeAnimationWriter(Type, Sink, At, 0);
        for (int Number = 1; Number <= FrameCount; ++Number) {
            DrawLinesFrame(Frame, Number);
            if (const TError Error = Writer->AddFrame(Frame, Number == FrameCount ? 2000 : 17))
                return Error;
        }
        return Writer->Finish();
    };
    // A small run first: the libraries' own tables are then in place. The frame is the
    // export's, drawn over for each frame.
    QImage Small = LinesFrame({64, 40}, 1);
    ASSERT_FALSE(WriteRun(Small.size(), Small));
    QImage Frame = LinesFrame(Size, 1);
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
    const std::int64_t Before = ResidentMemory().Now;
    ASSERT_TRUE(ResetResidentPeak());
    const TError Error = WriteRun(Size, Frame);
    ASSERT_FALSE(Error) << Error.Reason().toStdString();
    const long double Measured = static_cast<long double>(ResidentMemory().Peak - Before);
    const long double Estimated =
        static_cast<long double>(AnimationWriterBytes(Type, Size, FrameCount));
    std::cout << GetParam().Name << " at " << Size.width() << " x " << Size.height() << ": "
              << double(Measured) / 1048576.0 << " MiB measured, " << double(Estimated) / 1048576.0
              << " MiB estimated" << std::endl;
    RecordProperty("measured_bytes", std::to_string(std::int64_t(Measured)));
    EXPECT_GE(Estimated, Measured);
    EXPECT_LE(Estimated, 2.5L * Measured);
}

INSTANTIATE_TEST_SUITE_P(Writers, TAnimationWriterMemory,
                         ::testing::Values(TWriterRow{"WebP", TFileFormat::WebP},
                                           TWriterRow{"Mp4", TFileFormat::Mp4},
                                           TWriterRow{"WebM", TFileFormat::WebM}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
