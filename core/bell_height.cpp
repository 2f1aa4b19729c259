#include "bell_animation.h"
#include "bell_terms.h"

double BellHeight(std::int32_t A, double X, double Y)
{
    // Every intermediate stays in long double; the one rounding is in Scaled.
    const long double S = static_cast<long double>(X) * X + static_cast<long double>(Y) * Y;
    return BellTerms::Scaled(BellTerms::Exponential(S), A);
}
