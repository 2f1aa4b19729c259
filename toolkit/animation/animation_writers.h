// SPDX-License-Identifier: GPL-3.0-or-later
// The animated picture formats the program writes, and a writer for each: an animated GIF
// through giflib (tgif_writer.h), a lossless animated WebP through libwebp's animation encoder
// (twebp_writer.h), and videos through FFmpeg's libraries (tvideo_writer.h): H.264 in MP4 and
// VP9 in WebM. What each format allows and what writing it holds in memory are known here,
// before the first frame is drawn.
//
// GIF and WebP keep transparency, when asked: a WebP every pixel's alpha, a GIF one bit of it
// (tgif_writer.h says how). The videos are 4:2:0 (yuv420p), which has no alpha.
#pragma once

#include "terror.h"

#include <QSize>

#include <cstdint>
#include <memory>

class QIODevice;
class TAnimationWriter;

enum class TAnimationType { Gif, WebP, Mp4, WebM };

// Refuses a frame of Size that Type cannot hold, naming the limit; no error when it can.
[[nodiscard]] TError CheckAnimationFrame(TAnimationType Type, QSize Size);

// Whether Type keeps transparency: GIF and WebP do, the videos do not.
[[nodiscard]] bool AnimationWriterSupportsTransparency(TAnimationType Type);

// The bytes a writer of Type holds at most while it takes FrameCount frames of Size, transparent
// or not: its conversions of a frame, its encoder's buffers and, for a format assembled at the
// end, the frames it keeps.
[[nodiscard]] std::uint64_t AnimationWriterBytes(TAnimationType Type, QSize Size, int FrameCount,
                                                 bool Transparent = false);

// The most plays a GIF and a WebP both can hold (MakeAnimationWriter).
inline constexpr int MaxPlays = 65535;

// A writer of Type to Device, open for writing, of frames of Size pixels (CheckAnimationFrame
// passed). The animation plays Plays times (1 to MaxPlays), or forever (0): each format keeps
// it in its own way, GIF as the repeats after the first play, WebP as the plays. Videos have no
// loop count and ignore it. Transparent keeps the frames' alpha, for a Type that supports it
// (the videos ignore it); otherwise every pixel is opaque. None when there is no memory for it.
[[nodiscard]] std::unique_ptr<TAnimationWriter> MakeAnimationWriter(TAnimationType Type,
                                                                    QIODevice& Device, QSize Size,
                                                                    int Plays,
                                                                    bool Transparent = false);
