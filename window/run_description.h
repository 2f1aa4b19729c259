// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of the chart when a run ends or fails, and of the frame shown
// while a run is paused, stepped through or replayed.
#pragma once

#include <QString>

#include <cstdint>

class TChart;

// The size and frame the run ended at and whether it failed, for the chart's account after
// its summary: for example "Size 20, frame 30." or "Size -3, frame 5: the run stopped with an
// error."
[[nodiscard]] QString RunDescription(const TChart& Chart, std::int32_t Size, std::int32_t Frame,
                                     bool Failed);
// What the window's notice tells when a run ends, for example "Run finished: size 60, 30
// frames, highest value 11.97.", or fails: "Run stopped with an error at frame 5, size -3."
[[nodiscard]] QString RunNotice(const TChart& Chart, std::int32_t Size, std::int32_t Frame,
                                bool Failed);

// The frame shown, for the notice: "Frame 12 of 30."
[[nodiscard]] QString FrameNotice(const TChart& Chart, std::int32_t Frame);
// The frame shown, for the chart's account after its summary: "Frame 12 of 30 shown, size 20.",
// or, while the run that draws it is paused, "A run is paused at frame 12 of 30, size 20."
[[nodiscard]] QString FrameDescription(const TChart& Chart, std::int32_t Size, std::int32_t Frame,
                                       bool RunPaused);
