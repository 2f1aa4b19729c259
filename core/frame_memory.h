// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a frame's series and grid can be held, judged before a frame allocates.
// A size typed during a run is read unclamped; on an overcommitting system a
// frame far beyond memory would not fail cleanly but thrash or be killed. How
// much memory the process can still get is the window layer's question
// (TAnimationOps::AvailableMemory); the core only weighs a frame against it.
#pragma once

#include "bell_animation.h"

#include <cstdint>

// The bytes a frame of size N takes: the chart's N series of N points at Cost,
// and the N x N grid. long double: N^2 times a point's size overflows 64 bits
// near the int32 limit.
[[nodiscard]] long double FrameBytes(std::int32_t N, TStorageCost Cost);

// True when a frame of size N fits in AvailableBytes. AvailableBytes == 0 means
// unknown, and every frame is allowed to try.
[[nodiscard]] bool FrameFits(std::int32_t N, TStorageCost Cost, std::uint64_t AvailableBytes);
