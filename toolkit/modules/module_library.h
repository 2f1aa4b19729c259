// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own modules (the window, the video and sound encoders, the SVG writer): shared
// libraries beside the program's, each loaded at its first use and kept to the end, since what
// they make runs their code. Each component that has one finds its file and looks up its entry
// points; loading it is the same for all of them and is done here.
#pragma once

#include <QLibrary>
#include <QString>

// Loads the module File (its path without the platform's suffix) into Library, never to be
// unloaded. QPluginLoader checks the file against its headers first: a truncated module would
// otherwise end the program by SIGBUS as it is mapped. False, with the loader's reason in
// Reason, when it cannot be loaded.
bool LoadModule(const QString& File, QLibrary& Library, QString& Reason);
