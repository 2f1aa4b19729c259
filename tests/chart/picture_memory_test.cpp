// SPDX-License-Identifier: GPL-3.0-or-later
// The memory question for pictures against what saving one really takes: the growth of
// resident memory, at its peak, while an SVG or PDF of N series of N points is made and
// written, or a PNG of many pixels.
#include "chart_test_support.h"
#include "discarding_device.h"
#include "resident_memory.h"
#include "sanitizers.h"

#include "chart_export.h"
#include "chart_picture.h"
#include "file_formats.h"
#include "svg_module.h"
#include "tchart.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <ostream>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// A test binary is not where the program is: the SVG module is where the build put it.
class TSvgModuleHere : public testing::Environment {
public:
    void SetUp() override { SetSvgModuleFolder(QStringLiteral(GAUSSBELL_MODULE_BUILD_DIR)); }
};
[[maybe_unused]] testing::Environment* const SvgModuleHere =
    testing::AddGlobalTestEnvironment(new TSvgModuleHere);

using chart_test::FillBell;

struct TSaveRow {
    const char* Suffix;
    int N;
};

void PrintTo(const TSaveRow& Row, std::ostream* Out)
{
    *Out << Row.Suffix << " at size " << Row.N;
}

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
    FillBell(Chart, 2, 30);
    ASSERT_FALSE(Chart.Export().SaveTo(Folder.filePath(QStringLiteral("small.") + Row.Suffix)));
    FillBell(Chart, Row.N, 30);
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
        PictureBytes(*FormatWithSuffix(QString::fromLatin1(Row.Suffix), TOutputKind::Still), {},
                     std::size_t(Row.N) * std::size_t(Row.N)));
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
    FillBell(Chart, 20, 30);
    TChartSnapshot Snapshot;
    Chart.Model().FillSnapshot(Snapshot);
    const auto WritePng = [&Snapshot](QSize Size) {
        TDiscardingDevice Sink;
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

} // namespace
