// SPDX-License-Identifier: GPL-3.0-or-later
#include "frame_memory.h"

#include <vector>

long double FrameBytes(std::int32_t N, TStorageCost Cost)
{
    if (N <= 0)
        return 0;
    // The grid's part: a double per value and a vector per row.
    const long double Rows = N;
    const long double Values = Rows * Rows;
    return Values * static_cast<long double>(sizeof(double) + Cost.PointBytes) +
           Rows * static_cast<long double>(sizeof(std::vector<double>) + Cost.SeriesBytes);
}

bool FrameFits(std::int32_t N, TStorageCost Cost, std::uint64_t AvailableBytes)
{
    if (N <= 0 || AvailableBytes == 0)
        return true;
    return FrameBytes(N, Cost) <= static_cast<long double>(AvailableBytes);
}
