// The two halves of BellHeight, shared with the frame grid so that it can reuse
// the exponential of one X^2 + Y^2 across values and frames and still give the
// very same doubles.
#pragma once

#include <cmath>
#include <cstdint>

namespace BellTerms {

// exp(-S / 100) in long double, the widest type here.
[[nodiscard]] inline long double Exponential(long double S)
{
    return std::exp(-S / 100);
}

// E * A / sqrt(2 pi), rounded once to double.
[[nodiscard]] inline double Scaled(long double E, std::int32_t A)
{
    constexpr long double TwoPi = 6.283185307179586477L;
    const long double H = E * static_cast<long double>(A);
    return static_cast<double>(H / std::sqrt(TwoPi));
}

} // namespace BellTerms
