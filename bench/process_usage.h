// SPDX-License-Identifier: GPL-3.0-or-later
// What the whole process has used so far, as its own system counts it: Qt's helper threads
// count too. getrusage on Linux, macOS and the other POSIX systems, GetProcessTimes on Windows.
#pragma once

#include <chrono>
#include <optional>

namespace bench {

struct TProcessUsage {
    // User and system time.
    std::chrono::duration<double, std::milli> Cpu{};
    // The times the process gave up the processor to wait (voluntary context switches): each
    // sleep of a paced run shows there. Empty where the system keeps no such count for a
    // process (Windows).
    std::optional<long> Sleeps;
};

[[nodiscard]] TProcessUsage ProcessUsage();

} // namespace bench
