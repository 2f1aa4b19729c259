#include "bell_animation.h"

#include <cstddef>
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

} // namespace

void BuildFrameGrid(TGrid& Grid, std::int32_t N, std::int32_t A)
{
    if (N < 0)
        throw ERangeError();
    ResizeGrid(Grid, static_cast<std::size_t>(N));
    if (N == 0)
        return;

    // A height depends only on X^2 + Y^2, so on |X| and |Y|, and the two are
    // interchangeable. Work out each pair |X| <= |Y| once, in the quadrant
    // i, j >= m, and copy it everywhere else: the values stay exactly those of
    // BellHeight, at about an eighth of its cost.
    const std::size_t M = static_cast<std::size_t>((N - 1) / 2);
    const std::size_t K = static_cast<std::size_t>(N) - M; // offsets reach -M ... K - 1
    for (std::size_t Ax = 0; Ax < K; ++Ax) {
        auto& Row = Grid[M + Ax];
        for (std::size_t Ay = 0; Ay < Ax; ++Ay)
            Row[M + Ay] = Grid[M + Ay][M + Ax];
        for (std::size_t Ay = Ax; Ay < K; ++Ay)
            Row[M + Ay] = BellHeight(A, static_cast<double>(Ax), static_cast<double>(Ay));
        for (std::size_t Ay = 1; Ay <= M; ++Ay)
            Row[M - Ay] = Row[M + Ay];
    }
    for (std::size_t Ax = 1; Ax <= M; ++Ax)
        Grid[M - Ax] = Grid[M + Ax]; // same length: copies in place, no allocation
}
