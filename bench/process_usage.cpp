// SPDX-License-Identifier: GPL-3.0-or-later
#include "process_usage.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#endif

namespace bench {

#ifdef _WIN32

namespace {

// A FILETIME span counts 100-nanosecond ticks.
std::chrono::duration<double, std::milli> Span(const FILETIME& Time)
{
    // The high half is widened before the shift, since shifting a 32-bit DWORD by 32 is undefined.
    // High 1, low 0 gives 4294967296 ticks.
    const auto Ticks =
        (static_cast<unsigned long long>(Time.dwHighDateTime) << 32) | Time.dwLowDateTime;
    return std::chrono::duration<double, std::milli>(static_cast<double>(Ticks) / 1e4);
}

} // namespace

TProcessUsage ProcessUsage()
{
    // GetProcessTimes fills all four times, though only Kernel and User are used.
    FILETIME Creation{};
    FILETIME Exit{};
    FILETIME Kernel{};
    FILETIME User{};
    if (!GetProcessTimes(GetCurrentProcess(), &Creation, &Exit, &Kernel, &User))
        return {};
    return {.Cpu = Span(Kernel) + Span(User), .Sleeps = std::nullopt};
}

#else

namespace {

std::chrono::duration<double, std::milli> Span(const timeval& Time)
{
    // Seconds and microseconds both become milliseconds: 2 s and 500000 us give 2500.
    return std::chrono::duration<double, std::milli>(static_cast<double>(Time.tv_sec) * 1e3 +
                                                     static_cast<double>(Time.tv_usec) / 1e3);
}

} // namespace

TProcessUsage ProcessUsage()
{
    rusage Usage{};
    // On failure Cpu is zero and Sleeps empty, which TUsageTotal takes as sleeps not counted.
    if (getrusage(RUSAGE_SELF, &Usage) != 0)
        return {};
    return {.Cpu = Span(Usage.ru_utime) + Span(Usage.ru_stime), .Sleeps = Usage.ru_nvcsw};
}

#endif

} // namespace bench
