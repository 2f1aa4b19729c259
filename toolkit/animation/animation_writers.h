// SPDX-License-Identifier: GPL-3.0-or-later
// A writer for each animation format of the table (file_formats.h): an animated GIF through
// giflib (tgif_writer.h), a lossless animated WebP through libwebp's animation encoder
// (twebp_writer.h), and videos through FFmpeg's libraries (tvideo_writer.h): H.264 in MP4 and
// VP9 in WebM. How each format's writer is made, what it holds in memory and whether its
// encoder takes a frame are known here, before the first frame is drawn; what the format
// allows is the table's.
#pragma once

#include "file_formats.h"
#include "tanimation_writer.h"
#include "terror.h"

#include <QSize>

#include <cstdint>
#include <memory>

class QIODevice;

// Refuses a frame of Size that Format cannot hold, naming the limit; no error when it can.
[[nodiscard]] TError CheckAnimationFrame(TFileFormat Format, QSize Size);

// The bytes a writer of Format holds at most while it takes FrameCount frames of Size,
// transparent or not: its conversions of a frame, its encoder's buffers and, for a format
// assembled at the end, the frames it keeps.
[[nodiscard]] std::uint64_t AnimationWriterBytes(TFileFormat Format, QSize Size, int FrameCount,
                                                 bool Transparent = false);

// A writer of Format to Device, open for writing, of frames of Size pixels (CheckAnimationFrame
// passed). The animation plays Plays times (1 to the format's MaxPlays), or forever (0): each
// format keeps it in its own way, GIF as the repeats after the first play, WebP as the plays.
// Videos have no loop count and ignore it. Transparent keeps the frames' alpha, for a format
// that keeps transparency (the videos ignore it); otherwise every pixel is opaque. Quality is the
// videos' balance of bytes and faithfulness; a GIF and a WebP are written one way and ignore it.
// None when there is no memory for it, or Format is no animation.
[[nodiscard]] std::unique_ptr<TAnimationWriter>
MakeAnimationWriter(TFileFormat Format, QIODevice& Device, QSize Size, int Plays,
                    bool Transparent = false, TVideoQuality Quality = TVideoQuality::Normal);
