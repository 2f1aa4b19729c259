// SPDX-License-Identifier: GPL-3.0-or-later
#include "available_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/resource.h>
#endif

namespace fs = std::filesystem;

namespace {

// Checks how much memory a process may still use, mostly by writing small imitation proc and sys
// trees to a temporary folder and passing their root to LinuxAvailableMemory. One table covers
// MemAvailable and the cgroup limits and runs inside the test process. The address-space rows need
// a real limit on a process, so each runs in a child that first records its own mapped size in the
// tree and reports through its exit code. Both paths share MemInfo, HostAvailable and MakeTree, so
// a change to the MemInfo figures must be carried into HostAvailable. The last test asks the real
// system through AvailableProcessMemory.
constexpr std::uint64_t MiB = 1024 * 1024;

// A made-up system: each file under its root with its text.
struct TSystemCase {
    // Shown only in failure traces, so it may hold spaces; the folders are numbered instead.
    const char* Name;
    // Paths are relative to the root and must not start with a slash. A file left out is part of
    // the case too, as with a cgroup that has no memory.stat.
    std::vector<std::pair<const char*, const char*>> Files;
    // In bytes. 0 stands for nothing known, so a limit already reached is expected as 1 instead.
    std::uint64_t Expected;
};

// MemFree and MemAvailable differ on purpose: an answer taken from the wrong line would not match
// HostAvailable.
const char* const MemInfo = "MemTotal:       16384000 kB\n"
                            "MemFree:         1024000 kB\n"
                            "MemAvailable:    8192000 kB\n"
                            "Buffers:           10240 kB\n";
// The kB of meminfo are units of 1024 bytes, which gives 8388608000 here. That is beyond 32 bits,
// hence the ull.
constexpr std::uint64_t HostAvailable = 8192000ull * 1024;

// The expected value is the smallest of MemAvailable and, for each limit found, the limit less the
// usage, where inactive file cache is taken off the usage first. With a limit of 512 MiB, 128 MiB
// used and 32 MiB of that inactive cache, 512 - (128 - 32) leaves 416 MiB. In the v1 case 256 -
// (160 - 8) leaves 104 MiB. For nested groups, a/b leaves 200 - 100 = 100 MiB and its parent 924
// MiB, so 100 MiB counts.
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
    {"a cgroup limit without MemAvailable still counts",
     {{"proc/self/cgroup", "0::/\n"},
      {"sys/fs/cgroup/memory.max", "536870912\n"},
      {"sys/fs/cgroup/memory.current", "134217728\n"}},
     384 * MiB},
};

// Writes Files under Root, each with its text.
void MakeTree(const fs::path& Root, const std::vector<std::pair<const char*, const char*>>& Files)
{
    for (const auto& [Name, Text] : Files) {
        // An absolute Name would replace Root in this join and point the write at the real
        // system's files.
        const fs::path File = Root / Name;
        fs::create_directories(File.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything reads it.
        std::ofstream(File) << Text;
    }
    // With no files the loop creates nothing, yet the root should still exist as an empty system.
    fs::create_directories(Root);
}

TEST(LinuxAvailableMemory, FollowsMemAvailableAndTheCgroupLimits)
{
    const fs::path Base = fs::path(testing::TempDir()) / "gaussbell_available_memory";
    // Files left by an interrupted run would otherwise become part of a new tree, for example a
    // stale memory.max.
    fs::remove_all(Base);
    int Number = 0;
    for (const auto& Case : SystemCases) {
        SCOPED_TRACE(Case.Name);
        const fs::path Root = Base / std::to_string(++Number);
        MakeTree(Root, Case.Files);
        EXPECT_EQ(LinuxAvailableMemory(Root), Case.Expected);
    }
    fs::remove_all(Base);
}

#if defined(__linux__)
// The address space this process has mapped, as the system counts it against RLIMIT_AS.
std::uint64_t MappedBytes()
{
    std::ifstream Status("/proc/self/status");
    std::string Key;
    // Reads word by word, so the number wanted is the word right after the key. Without such a
    // key, or if the file does not open, the result is 0.
    while (Status >> Key)
        if (Key == "VmSize:") {
            std::uint64_t KiB = 0;
            Status >> KiB;
            return KiB * 1024;
        }
    return 0;
}

// An address-space limit is the process's own, read with getrlimit: each row sets one with
// setrlimit in a child process (a death test, so the limit ends with it), Headroom past what the
// child has mapped, or none at all. The made-up tree's status says what the child has mapped.
struct TLimitCase {
    const char* Name;
    std::optional<std::uint64_t> Headroom; // none: no limit
    bool MemInfo;                          // the tree tells MemAvailable
    std::uint64_t Expected;
};

// A failing row is named by its name, not by its bytes.
void PrintTo(const TLimitCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class TAddressSpaceLimit : public testing::TestWithParam<TLimitCase> {};

// Sets the row's limit and exits with 0 when the answer is the row's, with 1 when it is not and
// with 2 when the limit cannot be set; the answer goes to the error output.
[[noreturn]] void AnswerUnderLimit(const fs::path& Root, const TLimitCase& Case)
{
    // Measured once, before the limit is set. The tree and the limit both use this figure, so
    // mappings made later do not shift the expected answer.
    const std::uint64_t Mapped = MappedBytes();
    fs::create_directories(Root / "proc/self");
    std::ofstream(Root / "proc/self/status")
        << "Name:\tplatform_tests\nVmSize:\t" << Mapped / 1024 << " kB\n";
    rlimit Limit{};
    if (getrlimit(RLIMIT_AS, &Limit) != 0)
        std::_Exit(2);
    // With 300 MiB mapped and 256 MiB of headroom the limit becomes 556 MiB, and taking off the
    // VmSize in the tree leaves exactly 256 MiB. Rows without headroom set infinity explicitly, so
    // an inherited soft limit cannot affect them.
    Limit.rlim_cur = Case.Headroom ? rlim_t(Mapped / 1024 * 1024 + *Case.Headroom) : RLIM_INFINITY;
    if (setrlimit(RLIMIT_AS, &Limit) != 0)
        std::_Exit(2);
    const std::uint64_t Answer = LinuxAvailableMemory(Root);
    std::fprintf(stderr, "%llu bytes\n", static_cast<unsigned long long>(Answer));
    // Ends the child at once, without running exit handlers or destructors that belong to the
    // parent's test run.
    std::_Exit(Answer == Case.Expected ? 0 : 1);
}

TEST_P(TAddressSpaceLimit, LeavesWhatIsNotMappedYet)
{
    const TLimitCase& Case = GetParam();
    rlimit Limit{};
    ASSERT_EQ(getrlimit(RLIMIT_AS, &Limit), 0);
    // A soft limit cannot exceed the hard one, so under a finite hard limit the rows could not all
    // be set up as written.
    if (Limit.rlim_max != RLIM_INFINITY)
        GTEST_SKIP() << "the hard address-space limit here is " << Limit.rlim_max;
    // The row's name is also a folder name, which keeps the rows' trees apart.
    const fs::path Root = fs::path(testing::TempDir()) / "gaussbell_address_space" / Case.Name;
    fs::remove_all(Root);
    MakeTree(Root, Case.MemInfo
                       ? std::vector<std::pair<const char*, const char*>>{{"proc/meminfo", MemInfo}}
                       : std::vector<std::pair<const char*, const char*>>{});
    // The child adds proc/self/status to the tree made above. A failure here does not end the
    // test, so the tree is still removed.
    EXPECT_EXIT(AnswerUnderLimit(Root, Case), testing::ExitedWithCode(0), "");
    fs::remove_all(Root);
}

// The names become part of the test names, so they must be unique and made of letters and digits,
// without spaces. In AboveMemAvailable the headroom is 1024 MiB more than MemAvailable, so the
// smaller MemAvailable is the answer.
INSTANTIATE_TEST_SUITE_P(
    Limits, TAddressSpaceLimit,
    testing::Values(TLimitCase{"BelowMemAvailable", 256 * MiB, true, 256 * MiB},
                    TLimitCase{"AboveMemAvailable", HostAvailable + 1024 * MiB, true,
                               HostAvailable},
                    TLimitCase{"NoneLeavesMemAvailable", std::nullopt, true, HostAvailable},
                    TLimitCase{"NoneAndNoMemAvailableSaysNothing", std::nullopt, false, 0},
                    TLimitCase{"AloneWithoutMemAvailable", 256 * MiB, false, 256 * MiB}),
    [](const auto& Info) { return std::string(Info.param.Name); });
#endif

// Uses no made-up tree, so the result depends on the machine, and one with 64 MiB or less to spare
// fails.
TEST(AvailableProcessMemory, EverySystemThisRunsOnReportsSome)
{
    // Linux, Windows and macOS all answer; 0 would turn the memory check off unnoticed.
    EXPECT_GT(AvailableProcessMemory(), 64 * MiB);
}

} // namespace
