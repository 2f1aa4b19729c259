// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of the chart when a run ends or fails, and of the frame shown
// while a run is paused, stepped through or replayed.
#pragma once

#include <QString>

#include <cstdint>

class TChart;
class TRunRecording;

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

// A frame stepped to while exploring, said before the cursor's value: "Frame 12".
[[nodiscard]] QString FrameLead(const TChart& Chart, std::int32_t Frame);

// What the chart draws, in words, for the chart's account after its title (which is stored as
// it was first written, and says otherwise): "The heights drawn are A times e to the minus (x
// squared plus y squared) over 100, over the square root of 2 pi, in frame A."
[[nodiscard]] QString DrawnInWords();

// How the highest value grew over the frames Recording kept, from their values: "The peak
// grows by 0.40 a frame, to 11.97 in frame 30." when every step reads as the mean step does
// (to two decimals), "The peak stays at 5.00." when that is none, "The peak goes from 0.40 in
// frame 1 to 9.00 in frame 30." when the steps differ; empty for fewer than two frames kept,
// frames without a finite value, or frames that could not be kept.
[[nodiscard]] QString PeakGrowth(const TChart& Chart, const TRunRecording& Recording);
