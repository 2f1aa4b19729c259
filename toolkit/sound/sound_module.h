// SPDX-License-Identifier: GPL-3.0-or-later
// The sound's modules, each loaded when it is first needed: the output (sound_output.cpp, through
// Qt Multimedia, gaussbell-sound) at the first sound played or the first question for an output,
// and the WAV encoder (wav_encoder.cpp, through libsndfile, gaussbell-wav) at the first WAV file.
// Linked into the program, Qt Multimedia, the sound server's client, libsndfile and the codecs
// it brings were loaded at every start, 34 libraries, for a sound most runs never play. The
// modules lie beside the video module (lib/<multiarch>/gaussbell next to bin/, in the build tree
// as installed) and are looked up there only, never on a path from the environment; they are Qt
// plugins, which QPluginLoader reads against their headers before anything is mapped
// (video_module.h says why).
#pragma once

#include "tsound_sink.h"

#include <QFunctionPointer>
#include <QString>

// The entry point Name of Module ("gaussbell-sound"), loading the module at the first call;
// none when it could not be loaded or has no such entry.
[[nodiscard]] QFunctionPointer SoundModuleEntry(const QString& Module, const char* Name);
// Why Module could not be loaded; empty when it was (loading it if need be).
[[nodiscard]] QString SoundModuleError(const QString& Module);

// The output module's entry points; none when it could not be loaded.
[[nodiscard]] TSoundHasOutput SoundModuleHasOutput();
[[nodiscard]] TSoundMakeSink SoundModuleMakeSink();

// For tests that run from a folder of their own: where the modules are to be found instead.
void SetSoundModuleFolder(const QString& Folder);
