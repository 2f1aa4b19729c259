#include "bell_animation.h"

#include <cmath>

double BellHeight(std::int32_t A, double X, double Y)
{
    // Every intermediate stays in long double; the one rounding is the return.
    constexpr long double TwoPi = 6.283185307179586477L;
    const long double S = static_cast<long double>(X) * X + static_cast<long double>(Y) * Y;
    const long double E = std::exp(-S / 100);
    const long double H = E * static_cast<long double>(A);
    return static_cast<double>(H / std::sqrt(TwoPi));
}
