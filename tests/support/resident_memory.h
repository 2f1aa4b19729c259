// SPDX-License-Identifier: GPL-3.0-or-later
// The program's resident memory as the system counts it, now and at its peak, for the memory
// soak test and the tests of the memory estimates: /proc on Linux, the process's working set
// on Windows, the task's resident size on macOS.
#pragma once

#include <cstdint>

struct TResidentMemory {
    std::int64_t Now = -1;  // bytes, -1 where the system does not say
    std::int64_t Peak = -1; // the most since start, or since the peak was last reset
};

[[nodiscard]] TResidentMemory ResidentMemory();

// Starts the peak afresh from the present figure. False where the system cannot, and the
// peak then counts from program start, which is never lower.
[[nodiscard]] bool ResetResidentPeak();

// The address space the process has mapped, in bytes, as Linux counts it against RLIMIT_AS
// (VmSize in /proc/self/status); 0 where the system does not say.
[[nodiscard]] std::uint64_t MappedBytes();
