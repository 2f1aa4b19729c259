// SPDX-License-Identifier: GPL-3.0-or-later
// Animated pictures written frame by frame to any QIODevice (a QSaveFile, a buffer): an
// animated GIF through giflib, or a lossless animated WebP through libwebp's animation
// encoder. The writers know frames, delays and a loop count, nothing of what they show.
#pragma once

#include <QSize>
#include <QString>

#include <memory>

class QIODevice;
class QImage;

enum class TAnimationType { Gif, WebP };

class TAnimationWriter {
public:
    TAnimationWriter() = default;
    TAnimationWriter(const TAnimationWriter&) = delete;
    TAnimationWriter& operator=(const TAnimationWriter&) = delete;
    virtual ~TAnimationWriter() = default;

    // Appends Frame, shown for DelayMs milliseconds. Frame has the writer's size; its format
    // does not matter (it is converted), its alpha does not count. False with Error set on a
    // failure, after which the writer takes nothing more.
    [[nodiscard]] virtual bool AddFrame(const QImage& Frame, int DelayMs, QString& Error) = 0;
    // Ends the file. What the device holds before this is not a complete picture.
    [[nodiscard]] virtual bool Finish(QString& Error) = 0;
};

// A writer of Type to Device, open for writing, of frames of Size pixels. LoopCount is stored
// in the file as it is: 0 plays the animation forever (the formats' readers differ on what a
// positive count means, repeats or plays).
[[nodiscard]] std::unique_ptr<TAnimationWriter>
MakeAnimationWriter(TAnimationType Type, QIODevice& Device, QSize Size, int LoopCount);
