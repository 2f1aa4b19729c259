// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_scale.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Ticks this close to zero, relative to the step, are zero: 0.1 * 3 - 0.3 is not.
constexpr double ZeroSnap = 1e-9;
// A range end this close to a tick, relative to the step, still has that tick.
constexpr double EdgeSlack = 1e-9;

} // namespace

double TAxisTicks::Value(int Index) const
{
    const double V = First + Index * Step;
    return std::abs(V) < ZeroSnap * Step ? 0.0 : V;
}

double NiceStep(double RawStep, bool Integral)
{
    const double Magnitude = std::pow(10.0, std::floor(std::log10(RawStep)));
    for (const double Mantissa : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        const double Step = Mantissa * Magnitude;
        if (Integral && Step != std::floor(Step))
            continue;
        // The relative slack keeps a raw step of exactly 0.2 at 0.2 despite rounding.
        if (Step >= RawStep * (1 - 1e-12))
            return Step;
    }
    return 10 * Magnitude;
}

TAxisTicks ComputeTicks(double Minimum, double Maximum, int MaxTicks, bool Integral)
{
    TAxisTicks Ticks;
    Ticks.Minimum = Minimum;
    Ticks.Maximum = Maximum;
    if (!std::isfinite(Maximum - Minimum))
        return Ticks;
    if (!(Maximum > Minimum)) {
        Ticks.First = Minimum;
        Ticks.Count = 1;
        return Ticks;
    }
    MaxTicks = std::clamp(MaxTicks, 2, MaxTickCount);
    // Start a little below the step that always fits and climb: where the range's ends
    // fall between ticks, a smaller step still gives no more than MaxTicks.
    double Step = NiceStep((Maximum - Minimum) / (MaxTicks + 1), Integral);
    for (;;) {
        const double FirstIndex = std::ceil(Minimum / Step - EdgeSlack);
        const double LastIndex = std::floor(Maximum / Step + EdgeSlack);
        const double Count = LastIndex - FirstIndex + 1;
        // Overflow of the index (a huge range over a tiny step) also ends up here.
        if (Count <= MaxTicks || !std::isfinite(Count)) {
            Ticks.First = FirstIndex * Step;
            Ticks.Step = Step;
            Ticks.Count = std::isfinite(Count) ? int(Count) : 0;
            return Ticks;
        }
        Step = NiceStep(Step * (1 + 1e-9), Integral);
    }
}

TAxisRange NiceRange(double Minimum, double Maximum, int MaxTicks)
{
    if (!std::isfinite(Minimum) || !std::isfinite(Maximum) || Maximum < Minimum)
        return {0, 1};
    if (Maximum == Minimum) {
        const double Pad = Minimum == 0 ? 1 : std::abs(Minimum) * 0.1;
        Minimum -= Pad;
        Maximum += Pad;
    }
    MaxTicks = std::clamp(MaxTicks, 2, MaxTickCount);
    const double Step = NiceStep((Maximum - Minimum) / (MaxTicks - 1));
    return {std::floor(Minimum / Step + EdgeSlack) * Step,
            std::ceil(Maximum / Step - EdgeSlack) * Step};
}

QString TickLabel(double Value, double Step, const QLocale& Locale)
{
    if (Value == 0)
        return QStringLiteral("0");
    // Decimals the step needs: as many as its leading digit's place after the point,
    // one more for a 2.5 mantissa (0.25 needs two, 0.5 one, 5 none).
    int Decimals = std::max(0, int(std::ceil(-std::log10(Step) - 1e-9)));
    for (double Scaled = Step * std::pow(10.0, Decimals);
         Decimals < 17 && std::abs(Scaled - std::round(Scaled)) > 1e-6 * Scaled; Scaled *= 10)
        ++Decimals;
    if (std::abs(Value) >= 1e15 || Decimals > 6)
        return Locale.toString(Value, 'g', 6);
    return Locale.toString(Value, 'f', Decimals);
}
