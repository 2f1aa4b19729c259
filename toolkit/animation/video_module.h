// SPDX-License-Identifier: GPL-3.0-or-later
// The video writer (tvideo_writer.h) is a module of its own, loaded when the first video is
// written or checked: linked into the program, FFmpeg and the encoders it brings would be
// loaded at every start, a hundred libraries that tripled the time to show the window or
// write a GIF. The module lies beside the program's libraries (gaussbell-video.so in
// lib/<multiarch>/gaussbell next to bin/, in the build tree as in an installation) and is looked
// up there only, never on a path from the environment. It is a Qt plugin, loaded through
// QPluginLoader, which reads the file against its own headers first: a damaged module is a
// reason ("could not be loaded"), not a fault when it is mapped.
#pragma once

#include "terror.h"
#include "tvideo_writer.h"

#include <QSize>
#include <QString>

#include <memory>

class QIODevice;
class TAnimationWriter;

// Refuses a frame of Size that FFmpeg would refuse, or says why the module could not be loaded.
[[nodiscard]] TError CheckVideoPicture(QSize Size);

// A video writer of Quality from the module, or the reason there is none.
[[nodiscard]] TError MakeVideoWriter(QIODevice& Device, QSize Size, TVideoCodec Codec,
                                     TVideoQuality Quality,
                                     std::unique_ptr<TAnimationWriter>& Writer);

// FFmpeg's release and its libraries' versions as the module reports them, loading it if need
// be: "FFmpeg 5.1.6 (libavformat 59.27.100, libavcodec ...)"; or why the module could not be
// loaded.
[[nodiscard]] QString VideoLibraries();

// For tests that run from a folder of their own: where the module is to be found instead.
void SetVideoModuleFolder(const QString& Folder);
