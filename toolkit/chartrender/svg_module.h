// SPDX-License-Identifier: GPL-3.0-or-later
// The SVG picture's generator (svg_generator.cpp) is a module of its own, gaussbell-svg, loaded
// at the first SVG picture: linked into the program, Qt Svg was loaded and relocated at every
// start, and every GIF saved from the command line held a fifth of a MiB more for it. The module
// lies beside the video module (lib/<multiarch>/gaussbell next to bin/, in the build tree as
// installed) and is looked up there only; it is a Qt plugin, which QPluginLoader reads against
// its headers before anything is mapped (toolkit/animation/video_module.h says why).
#pragma once

#include "terror.h"

#include <QSize>
#include <QString>

#include <memory>

class QIODevice;
class QPaintDevice;

// A generator that writes an SVG picture of Size pixels titled Title to Device once the painter
// drawing on it ends, or the reason there is none.
[[nodiscard]] TError MakeSvgGenerator(QIODevice& Device, QSize Size, const QString& Title,
                                      std::unique_ptr<QPaintDevice>& Generator);

// For tests that run from a folder of their own: where the module is to be found instead.
void SetSvgModuleFolder(const QString& Folder);
