// SPDX-License-Identifier: GPL-3.0-or-later
// Axis ticks: nice steps that cover the range, a bounded count, exact zero.
#include "chart_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace {

// True if Step is 1, 2, 2.5 or 5 times a power of ten.
bool IsNice(double Step)
{
    // Dividing by the power of ten at or below Step leaves a mantissa from 1 up to 10: 250 gives
    // 2.5 and 0.02 gives 2. The 10.0 in the list catches a power of ten whose logarithm rounds to
    // just under a whole number. Step must be above zero.
    const double Mantissa = Step / std::pow(10.0, std::floor(std::log10(Step)));
    for (const double Nice : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (std::abs(Mantissa - Nice) < 1e-9)
            return true;
    return false;
}

struct TTickRow {
    const char* Name;
    double Minimum;
    double Maximum;
    int MaxTicks;
    // Asks for whole steps, as an axis over point indexes needs: 100 points span 0 to 99.
    bool Integral;
};

const TTickRow TickRows[] = {
    {"fixed vertical axis, tall", 0, 20, 11, false},
    {"fixed vertical axis, short", 0, 20, 5, false},
    {"bottom axis of 100 points", 0, 99, 9, true},
    {"bottom axis of 20 points", 0, 19, 9, true},
    {"two points", 0, 1, 9, true},
    {"range crossing zero where 0.1 * 3 is not 0.3", -0.3, 0.7, 11, false},
    {"negative range", -7.3, -0.2, 6, false},
    {"tiny magnitudes", 0, 1e-9, 6, false},
    {"huge magnitudes", -1e12, 3e12, 6, false},
    {"ends exactly on ticks", 10, 50, 5, false},
    {"more ticks wanted than any axis shows", 0, 1, 100000, false},
    {"fewest ticks", 3, 97, 4, false},
};

TEST(AxisTicks, CoverTheRangeWithNiceStepsAndABoundedCount)
{
    for (const TTickRow& Row : TickRows) {
        SCOPED_TRACE(Row.Name);
        const TAxisTicks T = ComputeTicks(Row.Minimum, Row.Maximum, Row.MaxTicks, Row.Integral);
        ASSERT_GE(T.Count, 2);
        EXPECT_LE(T.Count, std::min(Row.MaxTicks, MaxTickCount));
        EXPECT_TRUE(IsNice(T.Step)) << T.Step;
        if (Row.Integral) {
            EXPECT_EQ(T.Step, std::floor(T.Step));
        }
        // Tolerance: the range ends may sit on a tick up to rounding of the step.
        const double Slack = 1e-9 * T.Step;
        // These four checks together say that the ticks stay inside the range and that no further
        // tick would fit at either end. From -7.3 to -0.2 a step of 2 gives -6, -4 and -2, leaving
        // 1.3 and 1.8 uncovered, both less than a step.
        EXPECT_GE(T.Value(0), Row.Minimum - Slack);
        EXPECT_LE(T.Value(T.Count - 1), Row.Maximum + Slack);
        EXPECT_LT(T.Value(0) - Row.Minimum, T.Step);
        EXPECT_LT(Row.Maximum - T.Value(T.Count - 1), T.Step);
        std::set<QString> Labels;
        for (int I = 0; I < T.Count; ++I) {
            const double V = T.Value(I);
            // Only the zero tick can lie within half a step of zero. Adding 0.1 up from -0.3 may
            // end on a tiny remainder, which the exact comparison refuses.
            if (std::abs(V) < T.Step / 2) {
                EXPECT_EQ(V, 0.0) << "a tick at zero must be exactly zero";
            }
            EXPECT_TRUE(Labels.insert(TickLabel(V, T.Step, QLocale::c())).second)
                << "duplicate label at " << V;
        }
    }
}

TEST(AxisTicks, DegenerateRangesGiveOneTickOrNone)
{
    const TAxisTicks Empty = ComputeTicks(5, 5, 10);
    EXPECT_EQ(Empty.Count, 1);
    EXPECT_EQ(Empty.Value(0), 5);
    // A reversed range still gives one tick, like an empty one. The ranges below, not finite in an
    // end or in their width, give none.
    EXPECT_EQ(ComputeTicks(5, 1, 10).Count, 1);
    EXPECT_EQ(ComputeTicks(0, std::numeric_limits<double>::infinity(), 10).Count, 0);
    EXPECT_EQ(ComputeTicks(std::nan(""), 1, 10).Count, 0);
    EXPECT_EQ(ComputeTicks(-1e308, 1e308, 10).Count, 0) << "the width overflows";
}

TEST(AxisTicks, NiceStepIsTheSmallestNiceNumberNotBelowTheRawStep)
{
    struct TRow {
        double Raw;
        bool Integral;
        double Expected;
    };
    // Integral rules out steps with a fraction: 2.2 passes over 2.5 to 5, and 0.25 goes up to 1. A
    // raw step that is nice already stays as it is.
    const TRow Rows[] = {{0.3, false, 0.5},    {1, false, 1},     {1.1, false, 2},
                         {2.2, false, 2.5},    {2.2, true, 5},    {7, false, 10},
                         {0.012, false, 0.02}, {0.2, false, 0.2}, {0.25, true, 1},
                         {2500, false, 2500}};
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(testing::Message() << Row.Raw << (Row.Integral ? " integral" : ""));
        EXPECT_DOUBLE_EQ(NiceStep(Row.Raw, Row.Integral), Row.Expected);
    }
}

TEST(AxisTicks, LabelsShowTheDecimalsTheStepNeedsAndZeroAsZero)
{
    const QLocale C = QLocale::c();
    EXPECT_EQ(TickLabel(0.0, 0.1, C), "0");
    EXPECT_EQ(TickLabel(-0.0, 5, C), "0");
    EXPECT_EQ(TickLabel(15, 5, C), "15");
    EXPECT_EQ(TickLabel(2.5, 0.5, C), "2.5");
    EXPECT_EQ(TickLabel(0.75, 0.25, C), "0.75");
    // The step sets the decimals, not the value: next to 2.5 and 3.5, 3 reads 3.0. Zero is the
    // exception.
    EXPECT_EQ(TickLabel(3, 0.5, C), "3.0");
}

TEST(AxisTicks, NiceRangeWidensOutwardsToTicks)
{
    const TAxisRange R = NiceRange(0.37, 11.97, 6);
    EXPECT_LE(R.Minimum, 0.37);
    EXPECT_GE(R.Maximum, 11.97);
    // Widening has a limit: a width of 11.6 must stay under 23.2. Steps of 2.5 would give 0 to
    // 12.5.
    EXPECT_LT(R.Maximum - R.Minimum, 2 * (11.97 - 0.37));
    const TAxisRange Flat = NiceRange(4, 4, 6);
    EXPECT_LT(Flat.Minimum, 4);
    EXPECT_GT(Flat.Maximum, 4);
}

} // namespace
