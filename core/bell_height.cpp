// SPDX-License-Identifier: GPL-3.0-or-later
#include "bell_animation.h"
#include "bell_terms.h"

double BellHeight(std::int32_t A, double X, double Y)
{
    // Every intermediate stays in the widest type; the one rounding is in Scaled.
    using BellTerms::TWidest;
    const TWidest S = static_cast<TWidest>(X) * X + static_cast<TWidest>(Y) * Y;
    return BellTerms::Scaled(BellTerms::Exponential(S), A);
}
