// SPDX-License-Identifier: GPL-3.0-or-later
#include "sonification.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Equal-power panning: the two gains are the cosine and sine of one angle, so the sound's
// power stays the same from the left ear to the right and the middle is not a dip.
struct TPanGains {
    double Left;
    double Right;
};

TPanGains PanGains(double Pan)
{
    Pan = std::isnan(Pan) ? 0 : std::clamp(Pan, -1.0, 1.0);
    const double Angle = (Pan + 1) * std::numbers::pi / 4;
    return {std::cos(Angle), std::sin(Angle)};
}

// The envelope at frame N of a note Length frames long: a raised-cosine rise over Ramp
// frames, a plateau, and the same fall, so the first and the last frame are silent.
double Envelope(std::size_t N, std::size_t Length, std::size_t Ramp)
{
    const std::size_t FromEnd = Length - 1 - N;
    const std::size_t Edge = std::min(N, FromEnd);
    if (Edge >= Ramp)
        return 1;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * double(Edge) / double(Ramp));
}

// Writes one note of Frequency into the interleaved Out, Length frames long.
void AddNote(float* Out, std::size_t Length, double Frequency, TPanGains Gains)
{
    // Shorter than three frames a note cannot rise and fall: it stays silent.
    if (Length < 3)
        return;
    const std::size_t Ramp = std::min(NoteRampFrames, Length / 2);
    const double Step = 2 * std::numbers::pi * Frequency / SoundSampleRate;
    for (std::size_t N = 0; N < Length; ++N) {
        const double Sample =
            SoundAmplitude * Envelope(N, Length, Ramp) * std::sin(Step * double(N));
        Out[2 * N] = float(Sample * Gains.Left);
        Out[2 * N + 1] = float(Sample * Gains.Right);
    }
}

// The notes of Values, Frames in all, each its equal share of them (the shares differ by a
// frame at most), note I panned at PanOf(I).
template <typename TPanOf>
std::vector<float> Sonify(std::span<const double> Values, TToneRange Range, std::size_t Frames,
                          TPanOf PanOf)
{
    if (Values.empty())
        return {};
    std::vector<float> Samples(Frames * SoundChannels, 0.0f);
    const std::size_t Count = Values.size();
    for (std::size_t I = 0; I < Count; ++I) {
        const double Pitch = PitchOf(Values[I], Range);
        if (Pitch == 0)
            continue; // a rest
        const std::size_t Begin = I * Frames / Count;
        const std::size_t End = (I + 1) * Frames / Count;
        AddNote(Samples.data() + Begin * SoundChannels, End - Begin, Pitch, PanGains(PanOf(I)));
    }
    return Samples;
}

} // namespace

double PitchOf(double Value, TToneRange Range)
{
    if (!std::isfinite(Value))
        return 0;
    const double Width = Range.Maximum - Range.Minimum;
    double Position = 0;
    if (std::isfinite(Width) && Width != 0)
        Position = std::clamp((Value - Range.Minimum) / Width, 0.0, 1.0);
    // Value - Minimum can overflow to infinity for values near the largest double; the clamp
    // takes that to an end as well.
    return LowestPitch * std::pow(HighestPitch / LowestPitch, Position);
}

double PanAt(std::size_t Index, std::size_t Count)
{
    if (Count < 2)
        return 0;
    return -1 + 2 * double(Index) / double(Count - 1);
}

std::vector<float> SonifySeries(std::span<const double> Values, TToneRange Range)
{
    const std::size_t Count = Values.size();
    return Sonify(Values, Range, SoundFrames, [Count](std::size_t I) { return PanAt(I, Count); });
}

std::vector<float> SonifyGrowth(std::span<const double> Values, double Pan, TToneRange Range)
{
    return Sonify(Values, Range, SoundFrames, [Pan](std::size_t) { return Pan; });
}

double NoteSeconds(std::size_t Count, double Speed)
{
    if (Count == 0 || !(Speed > 0) || !std::isfinite(Speed))
        return 0;
    return SoundSeconds / double(Count) / std::clamp(Speed, MinSoundSpeed, MaxSoundSpeed);
}

std::vector<float> SonifyNotes(std::span<const double> Values, std::span<const double> Pans,
                               TToneRange Range, double NoteSeconds)
{
    if (Values.empty() || Pans.size() != Values.size() || !(NoteSeconds > 0))
        return {};
    // Reckoned for the whole sound, not a note at a time: a line played at once and one played
    // in parts take the same time, to the frame.
    const auto Frames =
        std::size_t(std::llround(double(Values.size()) * NoteSeconds * SoundSampleRate));
    return Sonify(Values, Range, Frames, [Pans](std::size_t I) { return Pans[I]; });
}

TToneRange OwnRange(std::span<const double> Values)
{
    double Low = INFINITY, High = -INFINITY;
    for (const double Value : Values)
        if (std::isfinite(Value)) {
            Low = std::min(Low, Value);
            High = std::max(High, Value);
        }
    if (Low > High)
        return {};
    return {Low, High};
}

std::vector<float> SonifyEdge(double Pan)
{
    const auto Frames = std::size_t(EdgeSeconds * SoundSampleRate);
    std::vector<float> Samples(Frames * SoundChannels, 0.0f);
    AddNote(Samples.data(), Frames, EdgePitch, PanGains(Pan));
    return Samples;
}
