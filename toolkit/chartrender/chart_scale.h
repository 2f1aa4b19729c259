// SPDX-License-Identifier: GPL-3.0-or-later
// Axis scales: nice tick steps and their labels, as free functions that paint nothing.
#pragma once

#include <QLocale>
#include <QString>

// Ticks at First + i * Step for i = 0 ... Count - 1, all within [Minimum, Maximum].
struct TAxisTicks {
    double Minimum = 0;
    double Maximum = 1;
    double First = 0;
    double Step = 1;
    int Count = 0;

    // Computed from the index, never accumulated; values within a hair of zero are 0.
    [[nodiscard]] double Value(int Index) const;
};

// Enough for any axis a widget can show; also bounds the work a bad range can cause.
inline constexpr int MaxTickCount = 100;

// The smallest of {1, 2, 2.5, 5} x 10^k not below RawStep (2.5 skipped when the step
// would not be a whole number and Integral is set). RawStep must be positive and finite.
[[nodiscard]] double NiceStep(double RawStep, bool Integral = false);

// Ticks for [Minimum, Maximum] with at most MaxTicks of them (clamped to 2 ...
// MaxTickCount). An empty or reversed range gets a single tick at Minimum; non-finite
// ends give no ticks.
[[nodiscard]] TAxisTicks ComputeTicks(double Minimum, double Maximum, int MaxTicks,
                                      bool Integral = false);

// [Minimum, Maximum] widened outwards to the nearest ticks of its own nice step; a
// zero-width range is widened around its value first.
struct TAxisRange {
    double Minimum = 0;
    double Maximum = 1;
};
[[nodiscard]] TAxisRange NiceRange(double Minimum, double Maximum, int MaxTicks);

// The tick's text with just the decimals its step needs; zero is always "0".
[[nodiscard]] QString TickLabel(double Value, double Step, const QLocale& Locale);
