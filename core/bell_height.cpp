// SPDX-License-Identifier: GPL-3.0-or-later
#include "bell_animation.h"
#include "bell_terms.h"

#include <cmath>
#include <limits>

double BellHeight(std::int32_t A, double X, double Y)
{
    // Every intermediate stays in the widest type; the one rounding is in Scaled.
    using BellTerms::TWidest;
    const TWidest S = static_cast<TWidest>(X) * X + static_cast<TWidest>(Y) * Y;
    return BellTerms::Scaled(BellTerms::Exponential(S), A);
}

double BellContourRadius(std::int32_t A, double Height)
{
    // exp(-r^2 / 100) * peak = Height; the peak is the height at the origin, as BellHeight
    // gives it.
    const double Peak = BellHeight(A, 0, 0);
    if (!(Height > 0) || Height > Peak)
        return std::numeric_limits<double>::quiet_NaN();
    return 10 * std::sqrt(std::log(Peak / Height));
}
