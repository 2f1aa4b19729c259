// SPDX-License-Identifier: GPL-3.0-or-later
#include "bell_animation.h"
#include "bell_terms.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

void ResizeGrid(TGrid& Grid, std::size_t N)
{
    try {
        Grid.resize(N);
        for (auto& Row : Grid)
            Row.resize(N);
    } catch (const std::bad_alloc&) {
        throw EOutOfMemory();
    } catch (const std::length_error&) {
        throw EOutOfMemory();
    }
}

// From this X^2 + Y^2 on, every height of amplitude A rounds to zero: below half the
// smallest double, 2^-1075, with a margin of e^2 that no rounding of the exponential
// comes near. The amplitudes of a run reach it by 74,962 (radius 274): at size 1000 three
// points in four lie beyond, and need no exponential.
std::size_t ZeroFrom(std::int32_t A)
{
    if (A == 0)
        return 0;
    const double Log2Pi = std::log(2 * 3.14159265358979323846);
    const double Exponent =
        std::log(std::abs(static_cast<double>(A))) - Log2Pi / 2 + 1075 * std::log(2.0) + 2;
    return static_cast<std::size_t>(std::ceil(100 * Exponent));
}

// exp(-S / 100) for whole S, worked out on first use and kept: it does not
// depend on the amplitude, so every frame after the first only looks it up.
// Only S below ZeroFrom is ever asked for, so it holds at most 76,771 values
// (1.2 MB), whatever the size.
class TExponentialTable {
public:
    [[nodiscard]] BellTerms::TWidest At(std::size_t S)
    {
        if (S >= m_values.size())
            m_values.resize(S + 1, Unknown);
        BellTerms::TWidest& Value = m_values[S];
        if (std::isnan(Value))
            Value = BellTerms::Exponential(static_cast<BellTerms::TWidest>(S));
        return Value;
    }

private:
    static constexpr BellTerms::TWidest Unknown =
        std::numeric_limits<BellTerms::TWidest>::quiet_NaN();
    std::vector<BellTerms::TWidest> m_values;
};

} // namespace

void BuildFrameGrid(TGrid& Grid, std::int32_t N, std::int32_t A)
{
    if (N < 0)
        throw ERangeError();
    ResizeGrid(Grid, static_cast<std::size_t>(N));
    if (N == 0)
        return;

    // One table per thread: no locking, and the core keeps no shared state.
    thread_local TExponentialTable Exponentials;

    // A height depends only on X^2 + Y^2, so on |X| and |Y|, and the two are
    // interchangeable. Work out each pair |X| <= |Y| once, in the quadrant
    // i, j >= m, and copy it everywhere else. The values are exactly those of
    // BellHeight: the same two halves on the same exact X^2 + Y^2.
    const std::size_t M = static_cast<std::size_t>((N - 1) / 2);
    const std::size_t K = static_cast<std::size_t>(N) - M; // offsets run from -M to K - 1
    // Beyond Zero the heights are all this: +0, or -0 for a negative amplitude.
    const std::size_t Zero = ZeroFrom(A);
    const double Flat = BellTerms::Scaled(0, A);
    for (std::size_t Ax = 0; Ax < K; ++Ax) {
        auto& Row = Grid[M + Ax];
        for (std::size_t Ay = 0; Ay < Ax; ++Ay)
            Row[M + Ay] = Grid[M + Ay][M + Ax];
        std::size_t Ay = Ax;
        for (; Ay < K && Ax * Ax + Ay * Ay < Zero; ++Ay)
            Row[M + Ay] = BellTerms::Scaled(Exponentials.At(Ax * Ax + Ay * Ay), A);
        std::fill(Row.begin() + static_cast<std::ptrdiff_t>(M + Ay), Row.end(), Flat);
        for (std::size_t Ay = 1; Ay <= M; ++Ay)
            Row[M - Ay] = Row[M + Ay];
    }
    for (std::size_t Ax = 1; Ax <= M; ++Ax)
        Grid[M - Ax] = Grid[M + Ax]; // rows of one length: copied in place, without allocating
}
