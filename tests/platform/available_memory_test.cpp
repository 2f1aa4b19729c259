// SPDX-License-Identifier: GPL-3.0-or-later
#include "available_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Checks how the memory still available to a process is worked out from Linux's proc and cgroup
// files, without depending on the machine that runs the test. A table describes small systems as
// file texts plus the byte count expected from them. The first test writes each system into its
// own folder under a temporary base, passes that folder as the root to LinuxAvailableMemory and
// compares the results exactly. The second test asks the real machine through
// AvailableProcessMemory, where only a lower bound can be checked.
constexpr std::uint64_t MiB = 1024 * 1024;

// A made-up system: each file under its root with its text.
struct TSystemCase {
    // Printed through SCOPED_TRACE when the case fails, so it should tell the cases apart.
    const char* Name;
    // Pairs of path and whole file text. Paths are relative, without a leading slash: an absolute
    // one would replace the root when joined to it and point at the real system.
    std::vector<std::pair<const char*, const char*>> Files;
    // In bytes, though some of the texts count in kB. 0 means that nothing is known, so a limit
    // already used up is expected as 1.
    std::uint64_t Expected;
};

const char* const MemInfo = "MemTotal:       16384000 kB\n"
                            "MemFree:         1024000 kB\n"
                            "MemAvailable:    8192000 kB\n"
                            "Buffers:           10240 kB\n";
// The MemAvailable line of MemInfo in bytes, 8000 MiB; the two must change together.
constexpr std::uint64_t HostAvailable = 8192000ull * 1024;

// The expected value is the smallest of MemAvailable and what each limit leaves: limit minus
// usage, plus inactive file cache where a stat file gives it. With a limit of 512 MiB, 128 MiB in
// use and 32 MiB of inactive cache, that is 512 - 128 + 32 = 416 MiB. In the v1 case it is 256 -
// 160 + 8 = 104 MiB.
const TSystemCase SystemCases[] = {
    {"MemAvailable without any cgroup", {{"proc/meminfo", MemInfo}}, HostAvailable},
    {"nothing known is 0, so every frame may try", {}, 0},
    {"a cgroup v2 limit below the host's memory",
     {{"proc/meminfo", MemInfo},
      {"proc/self/cgroup", "0::/\n"},
      {"sys/fs/cgroup/memory.max", "536870912\n"},
      {"sys/fs/cgroup/memory.current", "134217728\n"},
      {"sys/fs/cgroup/memory.stat", "anon 100000000\nfile 30000000\ninactive_file 0\n"}},
     384 * MiB},
    {"cache the cgroup can drop counts as free",
     {{"proc/meminfo", MemInfo},
      {"proc/self/cgroup", "0::/\n"},
      {"sys/fs/cgroup/memory.max", "536870912\n"},
      {"sys/fs/cgroup/memory.current", "134217728\n"},
      {"sys/fs/cgroup/memory.stat", "active_file 1\ninactive_file 33554432\n"}},
     416 * MiB},
    {"a cgroup v2 without a limit leaves MemAvailable",
     {{"proc/meminfo", MemInfo},
      {"proc/self/cgroup", "0::/user.slice/session-1.scope\n"},
      {"sys/fs/cgroup/user.slice/session-1.scope/memory.max", "max\n"},
      {"sys/fs/cgroup/user.slice/session-1.scope/memory.current", "134217728\n"}},
     HostAvailable},
    {"the limit of a cgroup above ours counts too",
     {{"proc/meminfo", MemInfo},
      {"proc/self/cgroup", "0::/app.slice/run.service\n"},
      {"sys/fs/cgroup/app.slice/run.service/memory.max", "max\n"},
      {"sys/fs/cgroup/app.slice/run.service/memory.current", "10485760\n"},
      {"sys/fs/cgroup/app.slice/memory.max", "1073741824\n"},
      {"sys/fs/cgroup/app.slice/memory.current", "805306368\n"}},
     256 * MiB},
    {"the tightest of several limits",
     {{"proc/meminfo", MemInfo},
      {"proc/self/cgroup", "0::/a/b\n"},
      {"sys/fs/cgroup/a/b/memory.max", "209715200\n"},
      {"sys/fs/cgroup/a/b/memory.current", "104857600\n"},
      {"sys/fs/cgroup/a/memory.max", "1073741824\n"},
      {"sys/fs/cgroup/a/memory.current", "104857600\n"}},
     100 * MiB},
    {"a path outside our cgroup namespace reads the mount's own root",
     {{"proc/meminfo", MemInfo},
      {"proc/self/cgroup", "0::/../../other\n"},
      {"sys/fs/cgroup/memory.max", "314572800\n"},
      {"sys/fs/cgroup/memory.current", "104857600\n"}},
     200 * MiB},
    {"a reached limit is 1 byte, not unknown",
     {{"proc/meminfo", MemInfo},
      {"proc/self/cgroup", "0::/\n"},
      {"sys/fs/cgroup/memory.max", "104857600\n"},
      {"sys/fs/cgroup/memory.current", "104861696\n"}},
     1},
    {"a limit above the host's memory leaves MemAvailable",
     {{"proc/meminfo", MemInfo},
      {"proc/self/cgroup", "0::/\n"},
      {"sys/fs/cgroup/memory.max", "68719476736\n"},
      {"sys/fs/cgroup/memory.current", "104857600\n"}},
     HostAvailable},
    {"a cgroup v1 memory limit",
     {{"proc/meminfo", MemInfo},
      {"proc/self/cgroup", "12:pids:/docker/1\n7:cpuset,memory:/docker/1\n0::/\n"},
      {"sys/fs/cgroup/memory/docker/1/memory.limit_in_bytes", "268435456\n"},
      {"sys/fs/cgroup/memory/docker/1/memory.usage_in_bytes", "167772160\n"},
      {"sys/fs/cgroup/memory/docker/1/memory.stat", "cache 1\ntotal_inactive_file 8388608\n"}},
     104 * MiB},
    {"cgroup v1 without a limit reads as a huge one",
     {{"proc/meminfo", MemInfo},
      {"proc/self/cgroup", "7:memory:/\n"},
      {"sys/fs/cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"},
      {"sys/fs/cgroup/memory/memory.usage_in_bytes", "167772160\n"}},
     HostAvailable},
    {"a controller named like memory is not memory",
     {{"proc/meminfo", MemInfo},
      {"proc/self/cgroup", "3:memory_extra:/x\n"},
      {"sys/fs/cgroup/memory/x/memory.limit_in_bytes", "1048576\n"},
      {"sys/fs/cgroup/memory/x/memory.usage_in_bytes", "0\n"}},
     HostAvailable},
    {"an address-space limit leaves what is not mapped yet",
     {{"proc/meminfo", MemInfo},
      {"proc/self/limits", "Limit                     Soft Limit           Hard Limit           Units\n"
                           "Max stack size            8388608              unlimited            bytes\n"
                           "Max address space         1073741824           unlimited            bytes\n"},
      {"proc/self/status", "Name:\tgaussbell\nVmPeak:\t  900000 kB\nVmSize:\t  786432 kB\n"}},
     256 * MiB},
    {"no address-space limit leaves MemAvailable",
     {{"proc/meminfo", MemInfo},
      {"proc/self/limits", "Max address space         unlimited            unlimited            bytes\n"},
      {"proc/self/status", "VmSize:\t  786432 kB\n"}},
     HostAvailable},
    {"a cgroup limit without MemAvailable still counts",
     {{"proc/self/cgroup", "0::/\n"},
      {"sys/fs/cgroup/memory.max", "536870912\n"},
      {"sys/fs/cgroup/memory.current", "134217728\n"}},
     384 * MiB},
};

TEST(LinuxAvailableMemory, FollowsMemAvailableAndTheCgroupLimits)
{
    const fs::path Base = fs::path(testing::TempDir()) / "gaussbell_available_memory";
    // Clears what an interrupted run may have left, since a stale file would add a limit its case
    // does not list. A missing folder is no error here.
    fs::remove_all(Base);
    int Number = 0;
    for (const auto& Case : SystemCases) {
        SCOPED_TRACE(Case.Name);
        // A root for each case keeps one system's files out of the next.
        const fs::path Root = Base / std::to_string(++Number);
        for (const auto& [Name, Text] : Case.Files) {
            const fs::path File = Root / Name;
            fs::create_directories(File.parent_path());
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before it is read back.
            std::ofstream(File) << Text;
        }
        // Needed for the case without files, where the loop above creates nothing: its root then
        // exists but is empty.
        fs::create_directories(Root);
        // EXPECT rather than ASSERT, so a failing case neither hides the later ones nor skips the
        // cleanup.
        EXPECT_EQ(LinuxAvailableMemory(Root), Case.Expected);
    }
    fs::remove_all(Base);
}

// The bound also catches a result of 1, the answer for a limit already reached, which a mere check
// against 0 would let through.
TEST(AvailableProcessMemory, EverySystemThisRunsOnReportsSome)
{
    // Linux, Windows and macOS all answer; 0 would turn the memory check off unnoticed.
    EXPECT_GT(AvailableProcessMemory(), 64 * MiB);
}

} // namespace
