// SPDX-License-Identifier: GPL-3.0-or-later
#include "bell_animation.h"
#include "bell_terms.h"
#include "sanitizers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Every value of an N x N grid must be BellHeight at its own offsets, to the bit.
void ExpectGridOf(const TGrid& Grid, std::int32_t N, std::int32_t A)
{
    ASSERT_EQ(Grid.size(), static_cast<std::size_t>(N));
    const std::int32_t M = (N - 1) / 2;
    for (std::int32_t I = 0; I < N; ++I) {
        ASSERT_EQ(Grid[I].size(), static_cast<std::size_t>(N)) << "row " << I;
        for (std::int32_t J = 0; J < N; ++J)
            // Bits, not values: the sign of a zero counts too.
            ASSERT_EQ(std::bit_cast<std::uint64_t>(Grid[I][J]),
                      std::bit_cast<std::uint64_t>(BellHeight(A, I - M, J - M)))
                << Grid[I][J] << " N=" << N << " A=" << A << " at " << I << "," << J;
    }
}

struct TGridCase {
    const char* Name;
    std::int32_t PreviousN; // a frame built before, or -1 for a fresh grid
    std::int32_t N;
    std::int32_t A;
};

const TGridCase GridCases[] = {
    {"size 0 is an empty grid", -1, 0, 1},
    {"size 0 releases every row", 20, 0, 5},
    {"size 1 is the peak alone", -1, 1, 1},
    {"size 2 has offsets 0 and 1", -1, 2, 3},
    {"even size reaches one step further on the positive side", -1, 20, 1},
    {"odd size is centred", -1, 21, 30},
    {"largest size of the control", -1, 100, 30},
    {"shrinking 100 to 20 recomputes everything", 100, 20, 7},
    {"growing 20 to 21 recomputes everything", 20, 21, 8},
    {"negative amplitude", -1, 5, -2},
    {"larger than any before, after sizes within them", 100, 300, 3},
    // Far from the peak the heights round to zero; at 400 the corners lie beyond that
    // for every amplitude.
    {"far side of the rounding to zero", -1, 400, 30},
    {"far side of the rounding to zero, negative", -1, 400, -1},
    {"far side of the rounding to zero, largest amplitude", -1, 400,
     std::numeric_limits<std::int32_t>::max()},
    {"far side of the rounding to zero, smallest amplitude", -1, 400,
     std::numeric_limits<std::int32_t>::min()},
    {"zero amplitude", -1, 400, 0},
};

TEST(BuildFrameGrid, EveryValueIsTheBellAtItsOffsets)
{
    for (const auto& Case : GridCases) {
        SCOPED_TRACE(Case.Name);
        TGrid Grid;
        if (Case.PreviousN >= 0)
            BuildFrameGrid(Grid, Case.PreviousN, 99);
        BuildFrameGrid(Grid, Case.N, Case.A);
        ExpectGridOf(Grid, Case.N, Case.A);
    }
}

TEST(CorrectlyRounded, SizeTwentyGridPlacesThePeakAtRowNine)
{
    // Two of the edge values are one unit in the last place apart, correctly rounded
    // where intermediates are wider than double and as plain double computes them where
    // double is the widest type.
    const bool Wider =
        std::numeric_limits<BellTerms::TWidest>::digits > std::numeric_limits<double>::digits;
    TGrid Grid;
    BuildFrameGrid(Grid, 20, 1);
    EXPECT_EQ(Grid[9][9], 0.3989422804014327);
    EXPECT_EQ(Grid[0][0], 0.07895015830089415);
    EXPECT_EQ(Grid[19][19], Wider ? 0.05399096651318805 : 0.05399096651318806);
    EXPECT_EQ(Grid[19][9], Wider ? 0.1467626631737399 : 0.14676266317373993);
    EXPECT_EQ(Grid[9][19], Grid[19][9]);

    BuildFrameGrid(Grid, 20, 30);
    EXPECT_EQ(Grid[9][9], 11.968268412042981);
}

TEST(CorrectlyRounded, SizeOneGridIsThePeak)
{
    TGrid Grid;
    BuildFrameGrid(Grid, 1, 1);
    ASSERT_EQ(Grid.size(), 1u);
    ASSERT_EQ(Grid[0].size(), 1u);
    EXPECT_EQ(Grid[0][0], 0.3989422804014327);
}

TEST(BuildFrameGrid, IsSymmetric)
{
    for (const std::int32_t N : {2, 3, 20, 21, 100}) {
        TGrid Grid;
        BuildFrameGrid(Grid, N, 13);
        for (std::int32_t I = 0; I < N; ++I)
            for (std::int32_t J = 0; J < N; ++J)
                ASSERT_EQ(Grid[I][J], Grid[J][I]) << "N=" << N << " at " << I << "," << J;
    }
}

TEST(BuildFrameGrid, RowsBelowTheNewSizeKeepTheirStorage)
{
    TGrid Grid;
    BuildFrameGrid(Grid, 100, 1);
    const double* FirstRow = Grid[0].data();
    const double* LastKeptRow = Grid[19].data();
    BuildFrameGrid(Grid, 20, 2);
    EXPECT_EQ(Grid[0].data(), FirstRow);
    EXPECT_EQ(Grid[19].data(), LastKeptRow);
    ExpectGridOf(Grid, 20, 2);
}

TEST(BuildFrameGrid, NegativeSizeIsARangeErrorThatChangesNothing)
{
    for (const std::int32_t N : {-1, -3, std::numeric_limits<std::int32_t>::min()}) {
        SCOPED_TRACE(N);
        TGrid Grid;
        BuildFrameGrid(Grid, 20, 4);
        try {
            BuildFrameGrid(Grid, N, 5);
            FAIL() << "no error for a negative size";
        } catch (const ERangeError& Error) {
            EXPECT_STREQ(Error.what(), "Range check error");
        }
        ExpectGridOf(Grid, 20, 4);
    }
}

TEST(AllocationFailure, GridBeyondMemoryIsOutOfMemory)
{
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer ends the process on a failed allocation instead of "
                        "throwing std::bad_alloc";
    // 2^31 rows need about 48 GiB for the row headers alone, which no allocator grants here.
    TGrid Grid;
    try {
        BuildFrameGrid(Grid, std::numeric_limits<std::int32_t>::max(), 1);
        FAIL() << "no error for a grid beyond memory";
    } catch (const EOutOfMemory& Error) {
        EXPECT_STREQ(Error.what(), "Out of memory");
    }
}

} // namespace
