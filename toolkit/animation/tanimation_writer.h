// SPDX-License-Identifier: GPL-3.0-or-later
// An animated picture written frame by frame to any QIODevice (a file being saved whole, a
// buffer). The writers know frames, delays and a loop count, nothing of what they show;
// animation_writers.h makes the one a file type asks for.
#pragma once

#include "terror.h"

class QImage;

// What a lossy writer favours: fewer bytes, the default balance, or pictures closer to the frames.
// The videos' encoders take it (tvideo_writer.h says how much each gives); a GIF and a lossless
// WebP are written one way, and the command line refuses it for them.
enum class TVideoQuality { Small, Normal, Sharp };

class TAnimationWriter {
public:
    TAnimationWriter() = default;
    TAnimationWriter(const TAnimationWriter&) = delete;
    TAnimationWriter& operator=(const TAnimationWriter&) = delete;
    virtual ~TAnimationWriter() = default;

    // Appends Frame, shown for DelayMs milliseconds. Frame has the writer's size; its format
    // does not matter (it is converted), its alpha counts only for a writer made transparent.
    // After a failure the writer takes nothing more.
    [[nodiscard]] virtual TError AddFrame(const QImage& Frame, int DelayMs) = 0;
    // Ends the file. What the device holds before this is not a complete picture.
    [[nodiscard]] virtual TError Finish() = 0;
};
