#include "frame_memory.h"

#include <fstream>
#include <string>
#include <unistd.h>

std::uint64_t AvailablePhysicalMemory()
{
    // MemAvailable counts reclaimable caches too; free pages alone undercount.
    std::ifstream MemInfo("/proc/meminfo");
    std::string Key;
    std::uint64_t KiB = 0;
    std::string Unit;
    while (MemInfo >> Key >> KiB >> Unit) {
        if (Key == "MemAvailable:")
            return KiB * 1024;
    }
    const long Pages = sysconf(_SC_AVPHYS_PAGES);
    const long PageSize = sysconf(_SC_PAGESIZE);
    if (Pages <= 0 || PageSize <= 0)
        return 0;
    return static_cast<std::uint64_t>(Pages) * static_cast<std::uint64_t>(PageSize);
}

bool FrameFits(std::int32_t N, TStorageCost Cost, std::uint64_t AvailableBytes)
{
    if (N <= 0 || AvailableBytes == 0)
        return true;
    // long double: N^2 times a point's size overflows 64 bits near the int32 limit.
    const long double Rows = N;
    const long double Values = Rows * Rows;
    const long double Need =
        Values * static_cast<long double>(sizeof(double) + Cost.PointBytes) +
        Rows * static_cast<long double>(sizeof(std::vector<double>) + Cost.SeriesBytes);
    return Need <= static_cast<long double>(AvailableBytes);
}
