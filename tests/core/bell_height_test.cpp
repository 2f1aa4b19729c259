// SPDX-License-Identifier: GPL-3.0-or-later
#include "bell_animation.h"
#include "bell_terms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The CorrectlyRounded suite needs 80-bit long double arithmetic, which valgrind
// does not emulate; the test command leaves it out of the valgrind run.
//
// Intermediates are held in the widest floating type, so the expected value
// depends on how wide that is:
// - Wider than double (x87's 64 bits and more): the exact formula (with
//   2 pi = 6.283185307179586477) evaluated in 60-digit decimal arithmetic and
//   rounded once to double, compared for equality.
// - Double itself (53 bits, as with MSVC, Windows on ARM and Apple Silicon): the
//   value the formula gives in plain double, one or a few units in the last place
//   from the exact one for several of these.
struct THeightCase {
    const char* Name;
    std::int32_t A;
    double X;
    double Y;
    double CorrectlyRounded;
    double PlainDouble;
};

const THeightCase HeightCases[] = {
    {"peak at the origin", 1, 0, 0, 0.3989422804014327, 0.3989422804014327},
    {"peak at frame 30 stays below the axis maximum 20", 30, 0, 0, 11.968268412042981,
     11.968268412042981},
    {"corner of the size-20 grid", 1, -9, -9, 0.07895015830089415, 0.07895015830089415},
    {"far corner of the size-20 grid", 1, 10, 10, 0.05399096651318805, 0.05399096651318806},
    {"edge of the size-20 grid", 1, 10, 0, 0.1467626631737399, 0.14676266317373993},
    {"frame 7 at the corner", 7, -9, -9, 0.5526511081062591, 0.5526511081062591},
    {"frame 30 at the far corner", 30, 10, 10, 1.6197289953956415, 1.6197289953956417},
    {"corner of the size-100 grid is tiny, not zero", 1, -49, -49, 5.573000022720748e-22,
     5.573000022720731e-22},
    {"negative amplitude", -5, 1, 2, -1.8974281789762864, -1.8974281789762868},
    {"fractional offsets", 1, 0.5, 0.25, 0.3976975317079906, 0.39769753170799066},
    {"largest amplitude converts exactly", 2147483647, 0, 0, 856722023.2589653, 856722023.2589654},
};

constexpr int WidestDigits = std::numeric_limits<BellTerms::TWidest>::digits;
static_assert(WidestDigits >= std::numeric_limits<double>::digits);

TEST(CorrectlyRounded, BellHeightAtChosenPoints)
{
    const bool Wider = WidestDigits > std::numeric_limits<double>::digits;
    RecordProperty("widest_type_digits", WidestDigits);
    for (const auto& Case : HeightCases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(BellHeight(Case.A, Case.X, Case.Y),
                  Wider ? Case.CorrectlyRounded : Case.PlainDouble)
            << "intermediates held in " << WidestDigits << " bits";
    }
}

TEST(BellHeight, ZeroAmplitudeIsFlat)
{
    EXPECT_EQ(BellHeight(0, 0, 0), 0.0);
    EXPECT_EQ(BellHeight(0, -49, 50), 0.0);
}

TEST(BellHeight, FallsToOneOverEAtTenSteps)
{
    // 1/e of the peak at distance 10: the divisor in the exponent is 100, not 10.
    const double Peak = BellHeight(1, 0, 0);
    EXPECT_NEAR(BellHeight(1, 10, 0) / Peak, 0.36787944117144233, 1e-15)
        << "ratio of two rounded values, so a few units in the last place";
    EXPECT_NEAR(BellHeight(1, 6, 8) / Peak, 0.36787944117144233, 1e-15);
}

// The ring of a height: the bell has that height all round it, and the radius is the one the
// exponent's divisor of 100 gives.
struct TContourCase {
    const char* Name;
    std::int32_t A;
    double Height;
    double Radius; // 10 * sqrt(ln(peak / Height)), worked out by hand
};

const TContourCase ContourCases[] = {
    {"height 2 at frame 30", 30, 2, 13.37577},
    {"height 6 at frame 30", 30, 6, 8.30963},
    {"height 10 at frame 30", 30, 10, 4.23879},
    {"height 2 just reached at frame 6", 6, 2, 4.23879},
    // The peak as this machine computes it: under valgrind's 64-bit long double it differs from
    // the correctly rounded 11.968268412042981 in its last bit.
    {"the peak itself", 30, BellHeight(30, 0, 0), 0},
};

TEST(BellContourRadius, IsWhereTheBellHasThatHeight)
{
    for (const TContourCase& C : ContourCases) {
        SCOPED_TRACE(C.Name);
        const double Radius = BellContourRadius(C.A, C.Height);
        EXPECT_NEAR(Radius, C.Radius, 5e-5) << "the hand values have five decimals";
        // Around the ring, in any direction, the bell stands at the height.
        for (const double Angle : {0.0, 0.7, 2.0, 4.5}) {
            const double X = Radius * std::cos(Angle);
            const double Y = Radius * std::sin(Angle);
            EXPECT_NEAR(BellHeight(C.A, X, Y), C.Height, 1e-12 * C.Height + 1e-14);
        }
    }
}

TEST(BellContourRadius, NoRingForHeightsTheFrameDoesNotReach)
{
    // Frame 5's peak is 1.99: no ring at 2. Nothing is at height 0 or below.
    for (const auto& [A, Height] : {std::pair{5, 2.0}, std::pair{30, 12.0}, std::pair{30, 0.0},
                                    std::pair{30, -1.0}, std::pair{0, 1.0}}) {
        SCOPED_TRACE(testing::Message() << "frame " << A << ", height " << Height);
        EXPECT_TRUE(std::isnan(BellContourRadius(A, Height)));
    }
}

} // namespace
