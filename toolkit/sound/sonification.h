// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's values as sound, for listeners who cannot see the lines: one short note per
// value, its pitch rising with the value, its place between the ears following X. Plain C++,
// no Qt: the samples are computed here and played or saved elsewhere.
//
// A value's pitch runs over two octaves: 220 Hz at the bottom of the axis, 880 Hz at its top,
// equal steps of value giving equal musical intervals. Values beyond the axis take its ends;
// values that are not numbers (NaN, infinities) are rests. Each note rises and falls with a
// short raised-cosine ramp, so it starts and ends at silence and nothing clicks between notes.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

// Every sound here is 44.1 kHz stereo, interleaved left then right.
inline constexpr int SoundSampleRate = 44100;
inline constexpr int SoundChannels = 2;
// A whole line lasts this long however many notes it has: long enough to follow a few
// notes, short enough to hear a series of a hundred as one shape. A part of a line, or a
// sound at another speed, takes its share of it (NoteSeconds).
inline constexpr double SoundSeconds = 2.5;
inline constexpr std::size_t SoundFrames = std::size_t(SoundSeconds * SoundSampleRate);
// The axis' bottom sounds at LowestPitch, its top two octaves higher.
inline constexpr double LowestPitch = 220;
inline constexpr double HighestPitch = 4 * LowestPitch;
// A note's peak in a channel it is fully panned to; neither channel ever exceeds it. Far
// below clipping (-12 dBFS).
inline constexpr double SoundAmplitude = 0.25;
// The ramp at each end of a note: 5 ms, or half the note when it is shorter.
inline constexpr std::size_t NoteRampFrames = SoundSampleRate / 200;

// The sound's speed, as a factor of the usual one: a line takes SoundSeconds at 1, twice as
// long at the slowest, half as long at the fastest.
inline constexpr double MinSoundSpeed = 0.5;
inline constexpr double MaxSoundSpeed = 2;
// What an edge sounds like: a short note an octave below the lowest value's, which no value
// ever takes.
inline constexpr double EdgePitch = LowestPitch / 2;
inline constexpr double EdgeSeconds = 0.06;

// The value range that spans the two octaves: the chart's vertical axis.
struct TToneRange {
    double Minimum = 0;
    double Maximum = 20;
};

// The pitch (Hz) of Value: LowestPitch * 4^((Value - Minimum) / (Maximum - Minimum)), Value
// brought into the range first. 0 for a value that is not finite: a rest. A range that is
// empty or not finite sounds every value at LowestPitch.
[[nodiscard]] double PitchOf(double Value, TToneRange Range);

// Where point Index of Count sits between the ears: -1 (left) for the first, +1 (right) for
// the last, evenly between; 0 (the middle) when there is one point.
[[nodiscard]] double PanAt(std::size_t Index, std::size_t Count);

// A series from its first point to its last, one note per value panned by its X (PanAt),
// SoundSeconds in all. Interleaved stereo at SoundSampleRate; empty for no values.
[[nodiscard]] std::vector<float> SonifySeries(std::span<const double> Values, TToneRange Range);

// One point through the frames of a run, one note per value, all at Pan (-1 left ... +1
// right, equal power), SoundSeconds in all. Interleaved stereo; empty for no values.
[[nodiscard]] std::vector<float> SonifyGrowth(std::span<const double> Values, double Pan,
                                              TToneRange Range);

// How long one note of a line of Count points lasts at Speed (MinSoundSpeed to MaxSoundSpeed,
// brought into that range): the whole line takes SoundSeconds / Speed, and a part of it its
// share of that, so that a line sounds at the same pace played whole or from the cursor on.
// 0 for no points or a speed that is not a number above 0.
[[nodiscard]] double NoteSeconds(std::size_t Count, double Speed);

// One note per value, each NoteSeconds long (the notes share the whole sound's frames evenly,
// differing by a frame at most), note I panned at Pans[I] (-1 left ... +1 right, equal power).
// Interleaved stereo; empty for no values, a Pans of another length or no time.
[[nodiscard]] std::vector<float> SonifyNotes(std::span<const double> Values,
                                             std::span<const double> Pans, TToneRange Range,
                                             double NoteSeconds);

// The range from the lowest to the highest finite value of Values: the two octaves spread over
// a line's own values, so that the shape of a low line is heard as well as that of a high one.
// A line of one value gives an empty range (every note at LowestPitch); one without a finite
// value the default range.
[[nodiscard]] TToneRange OwnRange(std::span<const double> Values);

// The sound of a move at an edge: EdgeSeconds at EdgePitch, at Pan. Interleaved stereo.
[[nodiscard]] std::vector<float> SonifyEdge(double Pan);
