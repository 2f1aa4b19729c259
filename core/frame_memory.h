// Whether a frame's series and grid can be held, judged before a frame allocates.
// A size typed during a run is read unclamped; on an overcommitting system a
// frame far beyond memory would not fail cleanly but thrash or be killed.
#pragma once

#include "bell_animation.h"

#include <cstdint>

// Bytes of physical memory available to the program now (MemAvailable where the
// system reports it, else free pages), or 0 when the system does not say.
[[nodiscard]] std::uint64_t AvailablePhysicalMemory();

// True when N series of N points and the N x N grid fit in AvailableBytes.
// AvailableBytes == 0 means unknown, and every frame is allowed to try.
[[nodiscard]] bool FrameFits(std::int32_t N, TStorageCost Cost, std::uint64_t AvailableBytes);
