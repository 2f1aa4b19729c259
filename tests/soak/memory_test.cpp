// SPDX-License-Identifier: GPL-3.0-or-later
// Many animations back to back in the real window: the chart must give back the series,
// points and grid of every run, so resident memory after the last run is where the first run
// left it, and a run at the largest size costs only a little above the memory at start.
#include "resident_memory.h"
#include "window_probe.h"

#include "tapplication.h"
#include "tform1.h"
#include "unit1.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t MiB = 1024 * 1024;
// Freed memory stays with malloc's arenas in chunks, so resident memory wanders a little
// from run to run without anything being kept.
constexpr std::int64_t GrowthTolerance = 2 * MiB;
// What a whole run at size 100 may add to the memory the program starts with.
constexpr std::int64_t PeakAllowance = 20'000'000;
// Under the sanitizers freed memory sits in quarantine and figures mean nothing: a few runs
// still show whether anything leaks.
constexpr int RunsPerSize = UnderAddressSanitizer ? 3 : 50;

[[nodiscard]] double InMiB(std::int64_t Bytes)
{
    return double(Bytes) / double(MiB);
}

struct TSizeFigures {
    std::int32_t Size = 0;
    std::int64_t AfterFirstRun = 0;
    std::int64_t AfterLastRun = 0;
    std::int64_t Peak = 0;
};

TEST(Memory, RunsBackToBackLeaveResidentMemoryWhereTheFirstLeftIt)
{
    ASSERT_TRUE(OpenMainForm());
    TApplication::Instance()->ProcessMessages();

    const std::int64_t AtStart = ResidentMemory().Now;
    if (AtStart < 0) {
        CloseMainForm();
        GTEST_SKIP() << "this system reports no resident memory for a process";
    }
    std::vector<TSizeFigures> Figures;
    for (const std::int32_t Size : {100, 20}) {
        SCOPED_TRACE(Size);
        TSizeFigures& Measured = Figures.emplace_back(TSizeFigures{Size});
        if (!ResetResidentPeak())
            std::cout << "peak resident memory counts from program start" << std::endl;
        TypeSize(*Form1->SpinEdit1, QString::number(Size));
        for (int Run = 1; Run <= RunsPerSize; ++Run) {
            ClickStart(*Form1);
            ASSERT_EQ(FrameNumber, FrameCount + 1) << "run " << Run;
            ASSERT_EQ(GridSize, Size) << "run " << Run;
            if (Run == 1)
                Measured.AfterFirstRun = ResidentMemory().Now;
        }
        const TResidentMemory AfterLastRun = ResidentMemory();
        Measured.AfterLastRun = AfterLastRun.Now;
        Measured.Peak = AfterLastRun.Peak;
        EXPECT_EQ(ChartMismatch(*Form1->Chart1), "");
    }

    std::cout << std::fixed << std::setprecision(1) << "resident memory: at start "
              << InMiB(AtStart) << " MiB";
    for (const TSizeFigures& Measured : Figures) {
        const std::string Name = "size" + std::to_string(Measured.Size);
        std::cout << "; size " << Measured.Size << ": peak " << InMiB(Measured.Peak)
                  << " MiB, after run 1 " << InMiB(Measured.AfterFirstRun) << " MiB, after run "
                  << RunsPerSize << ' ' << InMiB(Measured.AfterLastRun) << " MiB";
        RecordProperty(Name + "_peak_kib", std::to_string(Measured.Peak / 1024));
        RecordProperty(Name + "_after_first_run_kib",
                       std::to_string(Measured.AfterFirstRun / 1024));
        RecordProperty(Name + "_after_last_run_kib", std::to_string(Measured.AfterLastRun / 1024));
    }
    std::cout << std::endl;
    RecordProperty("start_kib", std::to_string(AtStart / 1024));

    CloseMainForm();

    // Under AddressSanitizer the runs only show that nothing leaks: resident memory there
    // includes the quarantine of freed blocks.
    if (UnderAddressSanitizer) {
        std::cout << "resident memory not judged under AddressSanitizer" << std::endl;
        return;
    }
    for (const TSizeFigures& Measured : Figures) {
        SCOPED_TRACE(Measured.Size);
        EXPECT_LE(Measured.AfterLastRun - Measured.AfterFirstRun, GrowthTolerance);
    }
    EXPECT_LE(Figures.front().Peak - AtStart, PeakAllowance)
        << "a run at size 100 must stay within 20 MB of the memory at start";
}

} // namespace
