// SPDX-License-Identifier: GPL-3.0-or-later
#include "available_memory.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// windows.h first: psapi.h builds on its types.
#include <psapi.h>
#elif defined(__APPLE__)
#include <mach/mach.h>
#endif
#if defined(__linux__)
#include <sys/resource.h>
#endif

namespace fs = std::filesystem;

namespace {

using TBytes = std::optional<std::uint64_t>;

// The smaller of two answers, either of which may be missing.
[[nodiscard]] TBytes Least(TBytes A, TBytes B)
{
    if (A && B)
        return std::min(*A, *B);
    return A ? A : B;
}

// What a limit leaves beside what is used; 0 once the limit is reached.
[[nodiscard]] std::uint64_t Left(std::uint64_t Limit, std::uint64_t Used)
{
    return Limit > Used ? Limit - Used : 0;
}

// A file holding one number, as the cgroup files do. "max" (no limit), a missing file or
// anything else is no answer.
[[nodiscard]] TBytes ReadNumber(const fs::path& File)
{
    std::ifstream In(File);
    std::uint64_t Value = 0;
    if (In >> Value)
        return Value;
    return std::nullopt;
}

// The value of Key in a file of "key value" lines, scaled by Unit.
[[nodiscard]] TBytes ReadKey(const fs::path& File, std::string_view Key, std::uint64_t Unit = 1)
{
    std::ifstream In(File);
    std::string Line;
    while (std::getline(In, Line)) {
        if (Line.size() <= Key.size() || Line.compare(0, Key.size(), Key) != 0 ||
            (Line[Key.size()] != ' ' && Line[Key.size()] != '\t'))
            continue;
        try {
            return std::stoull(Line.substr(Key.size())) * Unit;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The cgroup of this process in one hierarchy, as a path below the hierarchy's mount:
// the v2 line of /proc/self/cgroup is "0::/path", a v1 line "N:memory:/path" (or with
// "memory" among other controllers).
[[nodiscard]] std::optional<fs::path> CgroupPath(const fs::path& Root, bool Version2)
{
    std::ifstream In(Root / "proc/self/cgroup");
    std::string Line;
    while (std::getline(In, Line)) {
        const auto First = Line.find(':');
        const auto Second = Line.find(':', First + 1);
        if (First == std::string::npos || Second == std::string::npos)
            continue;
        const std::string Controllers = Line.substr(First + 1, Second - First - 1);
        bool Wanted = Version2 ? Controllers.empty() : false;
        if (!Version2) {
            std::size_t Start = 0;
            while (Start <= Controllers.size()) {
                const auto End = std::min(Controllers.find(',', Start), Controllers.size());
                Wanted = Wanted || Controllers.compare(Start, End - Start, "memory") == 0;
                Start = End + 1;
            }
        }
        if (!Wanted)
            continue;
        const fs::path Path = fs::path(Line.substr(Second + 1)).relative_path();
        // Outside our cgroup namespace the path climbs above the mount: only the mount's own
        // root, the container's cgroup, is then ours to read.
        if (std::find(Path.begin(), Path.end(), "..") != Path.end())
            return fs::path();
        return Path;
    }
    return std::nullopt;
}

// What the memory limits of the cgroup at Path and of every cgroup above it, up to the
// mount at Mount, still leave. Page cache the cgroup can drop (inactive files) counts as
// free, as it does in MemAvailable.
[[nodiscard]] TBytes CgroupHeadroom(const fs::path& Mount, fs::path Path, bool Version2)
{
    const char* LimitFile = Version2 ? "memory.max" : "memory.limit_in_bytes";
    const char* UsageFile = Version2 ? "memory.current" : "memory.usage_in_bytes";
    const char* CacheKey = Version2 ? "inactive_file" : "total_inactive_file";
    TBytes Headroom;
    for (;;) {
        const fs::path Dir = Mount / Path;
        const TBytes Limit = ReadNumber(Dir / LimitFile);
        const TBytes Used = ReadNumber(Dir / UsageFile);
        if (Limit && Used) {
            const std::uint64_t Cache = ReadKey(Dir / "memory.stat", CacheKey).value_or(0);
            Headroom = Least(Headroom, Left(*Limit, Left(*Used, Cache)));
        }
        if (Path.empty())
            return Headroom;
        Path = Path.parent_path();
    }
}

// What a limit on the process's address space (ulimit -v) leaves: every allocation maps
// address space, so what is mapped already counts, whether it is used or not. The limit is
// the process's own; what is mapped is read under Root.
[[nodiscard]] TBytes AddressSpaceHeadroom(const fs::path& Root)
{
#if defined(__linux__)
    rlimit Limit{};
    if (getrlimit(RLIMIT_AS, &Limit) != 0 || Limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    const TBytes Mapped = ReadKey(Root / "proc/self/status", "VmSize:", 1024);
    if (!Mapped)
        return std::nullopt;
    return Left(std::uint64_t(Limit.rlim_cur), *Mapped);
#else
    (void)Root;
    return std::nullopt;
#endif
}

// What a Linux system under Root leaves this process: the least of the memory available, the
// headroom of the cgroups it runs in and what its address-space limit leaves.
[[nodiscard]] TBytes LinuxHeadroom(const fs::path& Root)
{
    // MemAvailable counts reclaimable caches too; free pages alone undercount.
    TBytes Available = ReadKey(Root / "proc/meminfo", "MemAvailable:", 1024);
    Available = Least(Available, AddressSpaceHeadroom(Root));
    if (const auto Path = CgroupPath(Root, true))
        Available = Least(Available, CgroupHeadroom(Root / "sys/fs/cgroup", *Path, true));
    if (const auto Path = CgroupPath(Root, false))
        Available = Least(Available, CgroupHeadroom(Root / "sys/fs/cgroup/memory", *Path, false));
    return Available;
}

#if defined(_WIN32)
[[nodiscard]] TBytes SystemAvailableMemory()
{
    MEMORYSTATUSEX Status{};
    Status.dwLength = sizeof(Status);
    if (!GlobalMemoryStatusEx(&Status))
        return std::nullopt;
    TBytes Available = Status.ullAvailPhys;

    // A job object can limit the memory one process, or all of its processes together,
    // commit. Windows tells a job's peak, not its present use: the process's own commit
    // stands for it.
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION Job{};
    PROCESS_MEMORY_COUNTERS_EX Counters{};
    if (QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation, &Job, sizeof(Job),
                                  nullptr) &&
        GetProcessMemoryInfo(GetCurrentProcess(),
                             reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&Counters),
                             sizeof(Counters))) {
        const DWORD Flags = Job.BasicLimitInformation.LimitFlags;
        if (Flags & JOB_OBJECT_LIMIT_PROCESS_MEMORY)
            Available = Least(Available, Left(Job.ProcessMemoryLimit, Counters.PrivateUsage));
        if (Flags & JOB_OBJECT_LIMIT_JOB_MEMORY)
            Available = Least(Available, Left(Job.JobMemoryLimit, Counters.PrivateUsage));
    }
    return Available;
}
#elif defined(__APPLE__)
[[nodiscard]] TBytes SystemAvailableMemory()
{
    // Pages the system hands out without swapping: free ones and those it can take back.
    static const mach_port_t Host = mach_host_self();
    vm_statistics64_data_t Pages{};
    mach_msg_type_number_t Count = HOST_VM_INFO64_COUNT;
    if (host_statistics64(Host, HOST_VM_INFO64, reinterpret_cast<host_info64_t>(&Pages), &Count) !=
        KERN_SUCCESS)
        return std::nullopt;
    vm_size_t PageSize = 0;
    if (host_page_size(Host, &PageSize) != KERN_SUCCESS)
        return std::nullopt;
    const std::uint64_t Reclaimable = std::uint64_t{Pages.free_count} + Pages.inactive_count +
                                      Pages.speculative_count + Pages.purgeable_count;
    return Reclaimable * PageSize;
}
#elif defined(__linux__)
[[nodiscard]] TBytes SystemAvailableMemory()
{
    return LinuxHeadroom("/");
}
#else
[[nodiscard]] TBytes SystemAvailableMemory()
{
    return std::nullopt;
}
#endif

// 0 means "does not say", so a limit already reached reports one byte.
[[nodiscard]] std::uint64_t Reported(TBytes Available)
{
    return Available ? std::max<std::uint64_t>(*Available, 1) : 0;
}

} // namespace

std::uint64_t LinuxAvailableMemory(const fs::path& Root)
{
    return Reported(LinuxHeadroom(Root));
}

std::uint64_t AvailableProcessMemory()
{
    return Reported(SystemAvailableMemory());
}
