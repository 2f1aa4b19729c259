// SPDX-License-Identifier: GPL-3.0-or-later
// The samples against what the listener is promised, measured from the samples themselves:
// each note's pitch from its zero crossings, its place between the ears from the energy in
// each channel, its edges and steps for clicks, and the whole sound's length.
#include "sonification.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <ostream>
#include <span>
#include <string>
#include <vector>

// The figures the listener is promised, written out here rather than taken from the header.
constexpr double Rate = 44100;
constexpr std::size_t Frames = 110250; // 2.5 s

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

double ExpectedPitch(double Value, TToneRange Range)
{
    const double Position =
        std::clamp((Value - Range.Minimum) / (Range.Maximum - Range.Minimum), 0.0, 1.0);
    return 220 * std::pow(4.0, Position);
}

// Pitches are compared in cents, hundredths of a semitone.
double Cents(double Measured, double Expected)
{
    return 1200 * std::log2(Measured / Expected);
}

// The frequency of Signal from where it crosses zero, placed between samples by linear
// interpolation: 0 when it does so fewer than three times.
double CrossingFrequency(std::span<const double> Signal)
{
    double First = -1;
    double Last = -1;
    int Count = 0;
    for (std::size_t N = 0; N + 1 < Signal.size(); ++N)
        if ((Signal[N] < 0) != (Signal[N + 1] < 0)) {
            const double At = double(N) + Signal[N] / (Signal[N] - Signal[N + 1]);
            if (Count++ == 0)
                First = At;
            Last = At;
        }
    return Count < 3 ? 0 : (Count - 1) / 2.0 * Rate / (Last - First);
}

struct TNoteRow {
    const char* Name;
    std::vector<double> Values;
    TToneRange Range;
    // The pan every note takes; NaN: a series, panned from the left to the right.
    double GrowthPan;
    // Notes of their own length at their own pans (SonifyNotes), when given: a part of a line
    // played from the cursor either way, or across the lines, at a speed.
    std::vector<double> Pans = {};
    double NoteSeconds = 0;
};

// Failures name the row, not its bytes.
void PrintTo(const TNoteRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

class TNotes : public ::testing::TestWithParam<TNoteRow> {};

// Each note, measured alone: silent for a value that is not a number; otherwise starting and
// ending at silence, at its value's pitch, its energy split between the channels as equal-power
// panning splits it, and never stepping from one sample to the next further than its own
// sine does, across the edge into the next note too.
TEST_P(TNotes, EachNoteSoundsItsValueWhereItsPointLies)
{
    const TNoteRow& Row = GetParam();
    const bool Growth = !std::isnan(Row.GrowthPan);
    const bool Notes = !Row.Pans.empty();
    const std::vector<float> Samples =
        Notes    ? SonifyNotes(Row.Values, Row.Pans, Row.Range, Row.NoteSeconds)
        : Growth ? SonifyGrowth(Row.Values, Row.GrowthPan, Row.Range)
                 : SonifySeries(Row.Values, Row.Range);
    // 2.5 s, or the notes' own time in all.
    const std::size_t Frames =
        Notes ? std::size_t(std::llround(double(Row.Values.size()) * Row.NoteSeconds * Rate))
              : ::Frames;
    ASSERT_EQ(Samples.size(), 2 * Frames);
    const auto Left = [&](std::size_t N) { return double(Samples[2 * N]); };
    const auto Right = [&](std::size_t N) { return double(Samples[2 * N + 1]); };
    const std::size_t Count = Row.Values.size();
    for (std::size_t I = 0; I < Count; ++I) {
        const double Value = Row.Values[I];
        SCOPED_TRACE("note " + std::to_string(I) + ", value " + std::to_string(Value));
        // Equal shares of the sound, a frame apart at most.
        const std::size_t Begin = I * Frames / Count;
        const std::size_t End = (I + 1) * Frames / Count;
        if (!std::isfinite(Value)) {
            for (std::size_t N = Begin; N < End; ++N)
                ASSERT_TRUE(Left(N) == 0 && Right(N) == 0) << "frame " << N;
            continue;
        }
        EXPECT_EQ(Left(Begin), 0);
        EXPECT_EQ(Right(Begin), 0);
        EXPECT_EQ(Left(End - 1), 0);
        EXPECT_EQ(Right(End - 1), 0);

        std::vector<double> Mix;
        double EnergyLeft = 0;
        double EnergyRight = 0;
        double PeakLeft = 0;
        double PeakRight = 0;
        for (std::size_t N = Begin; N < End; ++N) {
            Mix.push_back(Left(N) + Right(N));
            EnergyLeft += Left(N) * Left(N);
            EnergyRight += Right(N) * Right(N);
            PeakLeft = std::max(PeakLeft, std::abs(Left(N)));
            PeakRight = std::max(PeakRight, std::abs(Right(N)));
        }
        const double Pitch = ExpectedPitch(Value, Row.Range);
        // Measured on the note's middle half, clear of the ramps, whose changing level would
        // pull the interpolated crossings aside. There, linear interpolation puts the crossings
        // of a sine this slow within a millionth of a frame, and the measurement is good to
        // a thousandth of a cent; 0.01 cent leaves room, and a hundredth of a cent is five
        // hundred times finer than the smallest difference anyone hears.
        const std::span<const double> Middle(Mix.data() + Mix.size() / 4, Mix.size() / 2);
        EXPECT_NEAR(Cents(CrossingFrequency(Middle), Pitch), 0, 0.01);

        const double Pan = Notes        ? Row.Pans[I]
                           : Growth     ? Row.GrowthPan
                           : Count == 1 ? 0
                                        : -1 + 2.0 * I / (Count - 1);
        const double Angle = (Pan + 1) * std::numbers::pi / 4;
        const double Total = EnergyLeft + EnergyRight;
        // Both channels carry the same wave scaled by their gains; floats leave 1e-7.
        EXPECT_NEAR(std::sqrt(EnergyLeft / Total), std::cos(Angle), 1e-6);
        EXPECT_NEAR(std::sqrt(EnergyRight / Total), std::sin(Angle), 1e-6);
        // Well below clipping, and loud enough to hear.
        EXPECT_LE(std::max(PeakLeft, PeakRight), 0.5);
        EXPECT_GE(std::hypot(PeakLeft, PeakRight), 0.1);

        // The largest step a sine of this pitch takes between two samples: 2 sin(w / 2) times
        // its amplitude, which is at most the sampled peak over cos(w / 2), as the samples may
        // straddle the crest. A float's rounding on top.
        const double SineStep = 2 * std::tan(std::numbers::pi * Pitch / Rate);
        const std::size_t Last = std::min(End, Frames - 1);
        for (std::size_t N = Begin; N < Last; ++N) {
            ASSERT_LE(std::abs(Left(N + 1) - Left(N)), PeakLeft * SineStep + 1e-7) << "frame " << N;
            ASSERT_LE(std::abs(Right(N + 1) - Right(N)), PeakRight * SineStep + 1e-7)
                << "frame " << N;
        }
    }
}

std::vector<double> Bell(std::size_t Count, double Peak)
{
    std::vector<double> Values;
    const double Middle = double(Count - 1) / 2;
    for (std::size_t I = 0; I < Count; ++I)
        Values.push_back(Peak * std::exp(-(I - Middle) * (I - Middle) / 100));
    return Values;
}

std::vector<double> Growth(double Height)
{
    std::vector<double> Values;
    for (int A = 1; A <= 30; ++A)
        Values.push_back(A * Height);
    return Values;
}

constexpr TToneRange Axis{0, 20};

INSTANTIATE_TEST_SUITE_P(
    Sounds, TNotes,
    ::testing::Values(
        // Both ends, the middle, values beyond the axis, enormous ones and the three values
        // that are not numbers, among ordinary ones.
        TNoteRow{"SeriesAcrossTheAxisWithRests",
                 {0,   20,   10,    5,    15, -3, 25,    NaN, 1e300, -1e300,
                  Inf, -Inf, 19.99, 0.01, 7,  13, 11.97, 0.4, 2.5,   17.5},
                 Axis,
                 NaN},
        TNoteRow{"SeriesOnAnotherAxis", {-10, 0, 10, -20, 20, 5}, {-10, 10}, NaN},
        TNoteRow{"OnePointInTheMiddle", {10}, Axis, NaN},
        TNoteRow{"TwoPointsLeftThenRight", {0, 20}, Axis, NaN},
        TNoteRow{"SeriesOfAHundredPoints", Bell(100, 12), Axis, NaN},
        TNoteRow{"GrowthAtX9Of20", Growth(0.3989), Axis, -1 + 2 * 9 / 19.0},
        TNoteRow{"GrowthFullyRightWithARest", {1, 2, NaN, 4, 5, 6, 30}, Axis, 1},
        TNoteRow{"GrowthFullyLeft", Growth(0.5), Axis, -1},
        // Shift+S from X 3 of a line of six: right to left, twice as fast as the line's pace.
        TNoteRow{"FromThePointToTheStartAtTwiceThePace",
                 {12, 10, 8, 4},
                 Axis,
                 NaN,
                 {0.2, -0.2, -0.6, -1},
                 2.5 / 6 / 2},
        // C at the line's end: five lines front to back, all on the right, at half the pace.
        TNoteRow{"AcrossTheLinesAtHalfThePace", {1, 5, 9, 5, 1}, Axis, NaN, {1, 1, 1, 1, 1}, 1},
        // R: the two octaves over the values' own range, 220 Hz at 2 and 880 Hz at 4.
        TNoteRow{"OverItsOwnRange", {2, 3, 4, 2.5}, {2, 4}, NaN, {-1, -0.3, 0.3, 1}, 2.5 / 4}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Every sound lasts 2.5 s whatever its length; none is empty but that of no values.
TEST(Sonification, LastsTwoAndAHalfSecondsWhateverItsLength)
{
    for (const std::size_t Count : {1, 20, 100, 1000}) {
        SCOPED_TRACE(Count);
        const std::vector<double> Values = Bell(Count, 12);
        EXPECT_EQ(SonifySeries(Values, Axis).size(), 2 * Frames);
        EXPECT_EQ(SonifyGrowth(Values, 0.3, Axis).size(), 2 * Frames);
    }
    EXPECT_TRUE(SonifySeries({}, Axis).empty());
    EXPECT_TRUE(SonifyGrowth({}, 0, Axis).empty());
}

// At a thousand points the notes are too short to measure a pitch in (2.5 ms, half a period
// at the bottom), but they still start and end at silence and keep their pans.
TEST(Sonification, ShortNotesStillStartAndEndAtSilence)
{
    const std::size_t Count = 1000;
    const std::vector<float> Samples = SonifySeries(Bell(Count, 12), Axis);
    ASSERT_EQ(Samples.size(), 2 * Frames);
    for (std::size_t I = 0; I < Count; ++I) {
        SCOPED_TRACE("note " + std::to_string(I));
        const std::size_t Begin = I * Frames / Count;
        const std::size_t End = (I + 1) * Frames / Count;
        for (const std::size_t N : {Begin, End - 1})
            ASSERT_TRUE(Samples[2 * N] == 0 && Samples[2 * N + 1] == 0) << "frame " << N;
        double EnergyLeft = 0;
        double EnergyRight = 0;
        for (std::size_t N = Begin; N < End; ++N) {
            EnergyLeft += double(Samples[2 * N]) * Samples[2 * N];
            EnergyRight += double(Samples[2 * N + 1]) * Samples[2 * N + 1];
        }
        const double Angle = (-1 + 2.0 * I / (Count - 1) + 1) * std::numbers::pi / 4;
        ASSERT_NEAR(std::atan2(std::sqrt(EnergyRight), std::sqrt(EnergyLeft)), Angle, 1e-6);
    }
}

struct TPitchRow {
    const char* Name;
    double Value;
    TToneRange Range;
    double Hz; // 0: a rest
};

TEST(Sonification, PitchOfAValue)
{
    const TPitchRow Rows[] = {
        {"AxisBottom", 0, Axis, 220},
        {"AxisTop", 20, Axis, 880},
        {"AxisMiddleIsAnOctaveUp", 10, Axis, 440},
        {"AQuarterUpIsATritone", 5, Axis, 220 * std::sqrt(2.0)},
        {"BelowTheAxis", -0.5, Axis, 220},
        {"AboveTheAxis", 1e308, Axis, 880},
        {"OnAnotherAxis", 0, {-10, 10}, 440},
        {"OnAnEmptyAxis", 5, {3, 3}, 220},
        {"NotANumber", NaN, Axis, 0},
        {"PlusInfinity", Inf, Axis, 0},
        {"MinusInfinity", -Inf, Axis, 0},
    };
    for (const TPitchRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        EXPECT_NEAR(PitchOf(Row.Value, Row.Range), Row.Hz, 1e-9);
    }
}

// A line plays at one pace whole or from the cursor: each note its share of 2.5 s at speed 1,
// twice as long at the slowest and half at the fastest; speeds beyond them are brought to
// them, and what cannot sound is empty.
TEST(Sonification, NotesTakeTheLinesShareOfTheTimeAtTheSpeed)
{
    const struct {
        std::size_t Line;  // points on the whole line
        std::size_t Notes; // played of it
        double Speed;
        double Seconds;
    } Cases[] = {
        {20, 20, 1, 2.5},    {20, 5, 1, 0.625}, {30, 30, 0.5, 5}, {30, 1, 2, 2.5 / 60},
        {100, 50, 2, 0.625}, {7, 7, 4, 1.25},   {7, 7, 0.1, 5},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message()
                     << Case.Notes << " of " << Case.Line << " at " << Case.Speed);
        const std::vector<double> Values(Case.Notes, 10), Pans(Case.Notes, 0);
        const std::vector<float> Samples =
            SonifyNotes(Values, Pans, Axis, NoteSeconds(Case.Line, Case.Speed));
        EXPECT_EQ(Samples.size(), 2 * std::size_t(std::llround(Case.Seconds * Rate)));
    }
    EXPECT_EQ(NoteSeconds(0, 1), 0);
    EXPECT_EQ(NoteSeconds(10, 0), 0);
    EXPECT_EQ(NoteSeconds(10, NaN), 0);
    EXPECT_TRUE(SonifyNotes(std::vector<double>{1, 2}, std::vector<double>{0}, Axis, 0.1).empty());
    EXPECT_TRUE(SonifyNotes(std::vector<double>{1}, std::vector<double>{0}, Axis, 0).empty());
}

// The line's own range: its lowest finite value to its highest.
TEST(Sonification, OwnRangeIsTheLowestToTheHighestFiniteValue)
{
    const struct {
        const char* Name;
        std::vector<double> Values;
        double Minimum, Maximum;
    } Cases[] = {
        {"a bell's line", {0.13, 2, 11.97, 2, 0.13}, 0.13, 11.97},
        {"values that are not numbers left out", {NaN, 3, Inf, -2, -Inf}, -2, 3},
        {"one value: an empty range", {5, 5, NaN}, 5, 5},
        {"no finite value: the axis", {NaN, Inf}, 0, 20},
        {"none at all: the axis", {}, 0, 20},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TToneRange Range = OwnRange(Case.Values);
        EXPECT_EQ(Range.Minimum, Case.Minimum);
        EXPECT_EQ(Range.Maximum, Case.Maximum);
    }
}

// An edge sounds short and low, an octave under any value, on the side the edge is.
TEST(Sonification, TheEdgeSoundIsShortLowAndOnItsSide)
{
    for (const double Pan : {-1.0, 0.0, 1.0}) {
        SCOPED_TRACE(Pan);
        const std::vector<float> Samples = SonifyEdge(Pan);
        const std::size_t Count = Samples.size() / 2;
        ASSERT_EQ(Count, std::size_t(0.06 * Rate));
        EXPECT_EQ(Samples[0], 0);
        EXPECT_EQ(Samples[2 * Count - 1], 0);
        std::vector<double> Mix;
        double Left = 0, Right = 0;
        for (std::size_t N = 0; N < Count; ++N) {
            Mix.push_back(double(Samples[2 * N]) + Samples[2 * N + 1]);
            Left += double(Samples[2 * N]) * Samples[2 * N];
            Right += double(Samples[2 * N + 1]) * Samples[2 * N + 1];
        }
        const std::span<const double> Middle(Mix.data() + Count / 4, Count / 2);
        EXPECT_NEAR(Cents(CrossingFrequency(Middle), 110), 0, 0.01);
        const double Angle = (Pan + 1) * std::numbers::pi / 4;
        EXPECT_NEAR(std::sqrt(Right / (Left + Right)), std::sin(Angle), 1e-6);
    }
}

} // namespace
