// SPDX-License-Identifier: GPL-3.0-or-later
// The memory question for the animation writers' share of an export against what they really
// take: the growth of resident memory, at its peak, while a writer takes a run's thirty frames.
#include "discarding_device.h"
#include "lines_frame.h"
#include "resident_memory.h"
#include "sanitizers.h"

#include "animation_writers.h"
#include "file_formats.h"
#include "tanimation_writer.h"
#include "video_module.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <memory>
#include <ostream>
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

struct TWriterRow {
    const char* Name;
    TFileFormat Type;
};

void PrintTo(const TWriterRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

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
    // The last frame held a few refreshes: its repeated pictures hold nothing the frames before
    // did not, and at this size each costs the encoder as much as a frame.
    constexpr int HoldMs = 100;
    const auto WriteRun = [Type](QSize At, QImage& Frame) {
        TDiscardingDevice Sink;
        const std::unique_ptr<TAnimationWriter> Writer = MakeAnimationWriter(Type, Sink, At, 0);
        for (int Number = 1; Number <= FrameCount; ++Number) {
            DrawLinesFrame(Frame, Number);
            if (const TError Error = Writer->AddFrame(Frame, Number == FrameCount ? HoldMs : 17))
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
