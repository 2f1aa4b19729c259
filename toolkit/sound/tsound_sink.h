// SPDX-License-Identifier: GPL-3.0-or-later
// What the sound module (sound_module.h) plays through: one sound at a time on the system's
// default output, made by the module, used by TSoundPlayer. A plain interface, so that the
// program and the module share no Qt meta-object across the boundary; the module tells the end
// of a sound through the callback it was made with.
#pragma once

#include <vector>

class TSoundSink {
public:
    // As TSoundPlayer::TStatus.
    enum class TStatus { Idle, Playing, NoOutput, Failed };

    virtual ~TSoundSink() = default;
    // As TSoundPlayer::Play.
    [[nodiscard]] virtual bool Play(std::vector<float> Samples) = 0;
    virtual void Stop() = 0;
    [[nodiscard]] virtual TStatus Status() const = 0;
};

// The module's entry points, by name: whether there is a default output, and a sink that calls
// Finished(Context) when a sound has played to its end or failed while it played.
using TSoundHasOutput = bool (*)();
using TSoundMakeSink = TSoundSink* (*)(void (*Finished)(void*), void* Context);
