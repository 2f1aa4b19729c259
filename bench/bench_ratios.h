// SPDX-License-Identifier: GPL-3.0-or-later
// The device-pixel ratios the chart benchmarks run at: whole, and the fractional scales
// laptops default to.
#pragma once

#include <QString>

#include <array>
#include <string>

namespace bench {

inline constexpr std::array<double, 5> DeviceRatios = {1.0, 1.25, 1.5, 1.75, 2.0};

// "BM_Paint/100/dpr:1.25": the family's name, then the ratio.
inline std::string RatioName(const char* Family, double Ratio)
{
    return std::string(Family) + "/dpr:" + QString::number(Ratio).toStdString();
}

} // namespace bench
