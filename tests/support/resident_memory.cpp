// SPDX-License-Identifier: GPL-3.0-or-later
#include "resident_memory.h"

#if defined(_WIN32)
#include <windows.h>
// Not sorted with the above: psapi.h needs the types of windows.h.
#include <psapi.h>
#elif defined(__APPLE__)
#include <mach/mach.h>
#else
#include <fstream>
#include <string>
#endif

#if defined(_WIN32)
// Measures the process's own memory with one implementation per system, chosen at compile time.
// Where a query fails, the figures keep the -1 of TResidentMemory's defaults. Only the /proc
// branch can restart the peak.
TResidentMemory ResidentMemory()
{
    PROCESS_MEMORY_COUNTERS Counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &Counters, sizeof(Counters)))
        return {};
    return {static_cast<std::int64_t>(Counters.WorkingSetSize),
            static_cast<std::int64_t>(Counters.PeakWorkingSetSize)};
}

bool ResetResidentPeak()
{
    return false;
}
#elif defined(__APPLE__)
TResidentMemory ResidentMemory()
{
    mach_task_basic_info_data_t Info{};
    mach_msg_type_number_t Count = MACH_TASK_BASIC_INFO_COUNT;
    if (task_info(mach_task_self(), MACH_TASK_BASIC_INFO, reinterpret_cast<task_info_t>(&Info),
                  &Count) != KERN_SUCCESS)
        return {};
    return {static_cast<std::int64_t>(Info.resident_size),
            static_cast<std::int64_t>(Info.resident_size_max)};
}

bool ResetResidentPeak()
{
    return false;
}
#else
namespace {

// A figure of /proc/self/status in bytes ("VmRSS", "VmHWM"), or -1 when it is not there, as
// on systems without /proc.
[[nodiscard]] std::int64_t StatusBytes(const std::string& Key)
{
    std::ifstream Status("/proc/self/status");
    std::string Line;
    while (std::getline(Status, Line)) {
        // The key must open the line, colon included. For "VmRSS:   1234 kB", stoll skips the
        // blanks, stops at the unit and gives 1234, so 1263616 bytes.
        if (Line.rfind(Key + ":", 0) == 0)
            return std::stoll(Line.substr(Key.size() + 1)) * 1024;
    }
    return -1;
}

} // namespace

TResidentMemory ResidentMemory()
{
    return {StatusBytes("VmRSS"), StatusBytes("VmHWM")};
}

bool ResetResidentPeak()
{
    std::ofstream ClearRefs("/proc/self/clear_refs");
    ClearRefs << "5";
    // The write is buffered: closing flushes it, so that a refusal by the kernel shows in the
    // stream's state returned below.
    ClearRefs.close();
    return bool(ClearRefs);
}
#endif

std::uint64_t MappedBytes()
{
#if defined(__linux__)
    std::ifstream Status("/proc/self/status");
    std::string Key;
    // Goes word by word, so values and units pass through Key too; only the word "VmSize:" has the
    // number after it read.
    while (Status >> Key) {
        std::uint64_t KiB = 0;
        if (Key == "VmSize:" && Status >> KiB)
            return KiB * 1024;
    }
#endif
    return 0;
}
