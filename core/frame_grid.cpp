#include "bell_animation.h"
#include "bell_terms.h"

#include <cmath>
#include <cstddef>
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

// exp(-S / 100) for whole S, worked out on first use and kept: it does not
// depend on the amplitude, so every frame after the first only looks it up.
// Sizes up to 256 are covered (S <= 2 * 128^2, 512 KiB); larger, rarer
// frames compute it afresh rather than grow the table without bound.
class TExponentialTable {
public:
    static constexpr std::size_t MaxS = 2 * 128 * 128;

    [[nodiscard]] BellTerms::TWidest At(std::size_t S)
    {
        if (S > MaxS)
            return BellTerms::Exponential(static_cast<BellTerms::TWidest>(S));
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
    const std::size_t K = static_cast<std::size_t>(N) - M; // offsets reach -M ... K - 1
    for (std::size_t Ax = 0; Ax < K; ++Ax) {
        auto& Row = Grid[M + Ax];
        for (std::size_t Ay = 0; Ay < Ax; ++Ay)
            Row[M + Ay] = Grid[M + Ay][M + Ax];
        for (std::size_t Ay = Ax; Ay < K; ++Ay)
            Row[M + Ay] = BellTerms::Scaled(Exponentials.At(Ax * Ax + Ay * Ay), A);
        for (std::size_t Ay = 1; Ay <= M; ++Ay)
            Row[M - Ay] = Row[M + Ay];
    }
    for (std::size_t Ax = 1; Ax <= M; ++Ax)
        Grid[M - Ax] = Grid[M + Ax]; // same length: copies in place, no allocation
}
