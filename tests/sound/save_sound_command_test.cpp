// SPDX-License-Identifier: GPL-3.0-or-later
// gaussbell --save-sound as a teacher uses it: the WAV file, read back with libsndfile, holds
// the series the chart's S plays, of the frame and size asked for, by default the one through
// the peak of the last frame; or the series across at one X, as C plays them; on the chart's
// scale or over the sound's own values.
#include "bell_animation.h"
#include "sonification.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct TSoundCase {
    const char* Name;
    QStringList Options;
    std::int32_t Size, Series, Frame; // Series counts from 1
    int Column = -1;                  // across the series at this X instead
    bool Relative = false;            // over the sound's own lowest to highest value
};

void PrintTo(const TSoundCase& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

class TSavedSound : public ::testing::TestWithParam<TSoundCase> {};

TEST_P(TSavedSound, IsTheSeriesTheChartPlays)
{
    const TSoundCase& C = GetParam();
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString File = Folder.filePath(QStringLiteral("series.wav"));
    QProcess Program;
    Program.start(QStringLiteral(GAUSSBELL_PROGRAM),
                  QStringList{QStringLiteral("--save-sound"), File} + C.Options);
    ASSERT_TRUE(Program.waitForFinished(60000));
    EXPECT_EQ(Program.exitCode(), 0);
    EXPECT_TRUE(Program.readAllStandardError().isEmpty());

    SF_INFO Info{};
    SNDFILE* Sound = sf_open(File.toLocal8Bit().constData(), SFM_READ, &Info);
    ASSERT_NE(Sound, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(Info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    EXPECT_EQ(Info.samplerate, SoundSampleRate);
    ASSERT_EQ(Info.channels, SoundChannels);
    std::vector<float> Read(std::size_t(Info.frames * Info.channels));
    EXPECT_EQ(sf_readf_float(Sound, Read.data(), Info.frames), Info.frames);
    sf_close(Sound);

    // The series as the frame's grid holds it, or the column, sounded on the chart's axis of 0
    // to 20 or over the values' own range, 2.5 s in all.
    TGrid Grid;
    BuildFrameGrid(Grid, C.Size, C.Frame);
    std::vector<double> Values, Pans;
    for (std::int32_t K = 0; K < C.Size; ++K) {
        Values.push_back(C.Column >= 0 ? Grid[std::size_t(K)][std::size_t(C.Column)]
                                       : Grid[std::size_t(C.Series - 1)][std::size_t(K)]);
        Pans.push_back(-1 + 2.0 * (C.Column >= 0 ? C.Column : K) / (C.Size - 1));
    }
    const TToneRange Range = C.Relative
                                 ? TToneRange{*std::min_element(Values.begin(), Values.end()),
                                              *std::max_element(Values.begin(), Values.end())}
                                 : TToneRange{0, 20};
    const std::vector<float> Expected = SonifyNotes(Values, Pans, Range, 2.5 / C.Size);
    ASSERT_EQ(Read.size(), Expected.size());
    double Worst = 0;
    for (std::size_t I = 0; I < Read.size(); ++I)
        Worst = std::max(Worst, double(std::abs(Read[I] - Expected[I])));
    // Within half a 16-bit step and the reader's own scaling.
    EXPECT_LE(Worst, 1.0 / 32767);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, TSavedSound,
    ::testing::Values(
        TSoundCase{"ThroughThePeakOfTheLastFrame", {}, 20, 10, 30},
        TSoundCase{
            "ASeriesOfAnEarlyFrame", {"--size", "30", "--series", "1", "--frame", "5"}, 30, 1, 5},
        TSoundCase{"OddSizePeak", {"--size", "21"}, 21, 11, 30},
        TSoundCase{"AcrossTheSeriesAtAnX", {"--size", "30", "--column", "3"}, 30, 0, 30, 3},
        TSoundCase{"AlongOverItsOwnValues",
                   {"--series", "2", "--frame", "4", "--relative"},
                   20,
                   2,
                   4,
                   -1,
                   true},
        TSoundCase{"AcrossOverItsOwnValues", {"--column", "0", "--relative"}, 20, 0, 30, 0, true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
