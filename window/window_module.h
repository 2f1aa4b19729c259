// SPDX-License-Identifier: GPL-3.0-or-later
// The window is a module of its own (window_module.cpp, gaussbell-window), which main loads
// only to show the window. Linked into the program, Qt Widgets and the form were mapped,
// relocated and set up for every file saved from the command line too, which draws with Qt Gui
// alone: a size-100 GIF then took 29 to 30 MiB at its peak, a third of it for what it never
// used (docs/benchmarks.md). The module lies beside the video module (lib/<multiarch>/gaussbell
// next to bin/, in the build tree as installed) and is looked up there only, never on a path from
// the environment; it is a Qt plugin, which QPluginLoader reads against its headers before
// anything is mapped (toolkit/animation/video_module.h says why). The module has copies of its
// own of the parts main shares with it: main hands it only the arguments and the pacing.
#pragma once

#include <QFunctionPointer>
#include <QString>

// The module's entry point: makes the application object, shows the window and runs it, and
// gives the program's exit status.
using TShowWindow = int (*)(int* Argc, char** Argv, bool Paced);

// Loads the window's module, once the command line asks for the window and while an application
// object exists (the module is found from the program's folder). Its entry point, or none with
// the reason in Error, in the user's language.
[[nodiscard]] TShowWindow LoadWindowModule(QString& Error);
