// SPDX-License-Identifier: GPL-3.0-or-later
#include "bell_animation.h"

#include <benchmark/benchmark.h>

namespace {

// The grid build alone, as each frame does it: resize (a no-op after the first
// frame) and fill for a changing amplitude.
void BM_BuildFrameGrid(benchmark::State& State)
{
    const auto N = static_cast<std::int32_t>(State.range(0));
    TGrid Grid;
    std::int32_t A = 0;
    for (auto _ : State) {
        A = A % FrameCount + 1;
        BuildFrameGrid(Grid, N, A);
        benchmark::DoNotOptimize(Grid.data());
        benchmark::ClobberMemory();
    }
    State.SetItemsProcessed(State.iterations() * N * N);
    State.SetComplexityN(N);
}
BENCHMARK(BM_BuildFrameGrid)->Arg(20)->Arg(50)->Arg(100)->Complexity(benchmark::oNSquared);

// Value by value through BellHeight: the reference the grid build must beat.
void BM_BellHeightPerValue(benchmark::State& State)
{
    const auto N = static_cast<std::int32_t>(State.range(0));
    const std::int32_t M = (N - 1) / 2;
    for (auto _ : State) {
        for (std::int32_t I = 0; I < N; ++I)
            for (std::int32_t J = 0; J < N; ++J)
                benchmark::DoNotOptimize(BellHeight(7, I - M, J - M));
    }
    State.SetItemsProcessed(State.iterations() * N * N);
}
BENCHMARK(BM_BellHeightPerValue)->Arg(100);

} // namespace
