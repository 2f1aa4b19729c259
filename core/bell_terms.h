// SPDX-License-Identifier: GPL-3.0-or-later
// The two halves of BellHeight, shared with the frame grid so that it can reuse
// the exponential of one X^2 + Y^2 across values and frames and still give the
// very same doubles.
#pragma once

#include <cmath>
#include <cstdint>

namespace BellTerms {

// The widest floating type available, in which every intermediate is held.
// GAUSSBELL_WIDEST_DOUBLE builds here what compilers whose long double has 53
// bits (MSVC, Windows on ARM, Apple Silicon) give, so that case is tested too.
#if defined(GAUSSBELL_WIDEST_DOUBLE)
using TWidest = double;
#else
using TWidest = long double;
#endif

// exp(-S / 100) in the widest type.
[[nodiscard]] inline TWidest Exponential(TWidest S)
{
    return std::exp(-S / 100);
}

// E * A / sqrt(2 pi), rounded once to double.
[[nodiscard]] inline double Scaled(TWidest E, std::int32_t A)
{
    constexpr TWidest TwoPi = static_cast<TWidest>(6.283185307179586477L);
    const TWidest H = E * static_cast<TWidest>(A);
    return static_cast<double>(H / std::sqrt(TwoPi));
}

} // namespace BellTerms
