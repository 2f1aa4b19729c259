// SPDX-License-Identifier: GPL-3.0-or-later
// How much memory this process can still get: the one question the memory check puts to
// the system. Plain C++ on each system's own interface, so the Windows build of the core
// and its tests carries it too.
#pragma once

#include <cstdint>
#include <filesystem>

// Bytes this process can still get now, or 0 when the system does not say.
// - Linux: MemAvailable, lowered to what the memory limit of the process's cgroup (v2 or v1),
//   or of a cgroup above it, still leaves; inside a container MemAvailable is the host's. An
//   address-space limit (ulimit -v) lowers it to what the limit leaves beside the mapped.
// - Windows: the physical memory available, lowered to the process or job memory limit of
//   the job object the process runs in.
// - macOS: the free, inactive, speculative and purgeable pages.
// A limit already reached reports 1, not 0, which would read as "does not say".
[[nodiscard]] std::uint64_t AvailableProcessMemory();

// The Linux answer from the files under Root: "/" for this process, a made-up tree in tests.
// The address-space limit is always this process's own (getrlimit).
[[nodiscard]] std::uint64_t LinuxAvailableMemory(const std::filesystem::path& Root);
