// SPDX-License-Identifier: GPL-3.0-or-later
// The sound as a WAV file: 16-bit PCM, stereo, 44.1 kHz, encoded by libsndfile. A WAV header
// holds the data's size, which libsndfile fills in by seeking back once the samples are
// written; the file writer's device goes forward only, so the file is built whole in memory
// (2.5 s of sound is about 430 KiB) and then written in one piece. libsndfile is in a module
// of its own (wav_encoder.cpp, gaussbell-wav, loaded as sound_module.h says), loaded at the
// first WAV file: linked into the program, it and the seven codec libraries it brings were
// loaded at every start.
#pragma once

#include "terror.h"

#include <QString>

#include <span>

class QIODevice;

// Writes Interleaved (left, right, left, ... at SoundSampleRate, full scale at +-1) to Device
// as a WAV file. Each sample is rounded to the nearest 16-bit step (full scale is 32767); samples
// beyond full scale are clipped, not wrapped. An odd count (not whole
// frames) is refused. A device that does not take every byte is a Write error with its reason.
[[nodiscard]] TError WriteWav(QIODevice& Device, std::span<const float> Interleaved);

// Saves Interleaved as the WAV file FileName, whole or not at all (WriteWholeFile).
[[nodiscard]] TError SaveWav(const QString& FileName, std::span<const float> Interleaved);

// The library that writes the WAV file, with its version as it tells it: "libsndfile 1.2.0".
[[nodiscard]] QString SoundFileLibrary();
