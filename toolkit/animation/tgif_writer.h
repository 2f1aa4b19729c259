// SPDX-License-Identifier: GPL-3.0-or-later
// An animated GIF written with giflib. Each frame gets a palette of its own (a local colour
// table) from giflib's median-cut quantiser, GifQuantizeBuffer: the chart's few flat colours
// and its anti-aliased edges fit 256 entries with small error, it costs little time per
// frame, and it needs no library beside giflib. Delays are stored in centiseconds, rounded.
// After the first frame, each stores only the rectangle that changed.
#pragma once

#include "tanimation_writer.h"

#include <QImage>
#include <QSize>

#include <cstdint>

class QIODevice;
struct GifFileType;

class TGifWriter final : public TAnimationWriter {
public:
    // A GIF stores its sizes in 16 bits.
    static constexpr int MaxSide = 65535;
    // What a writer holds at most while it takes a frame of Size: the frame as RGB, the one
    // before it, the channels split for the quantiser and the indices it gives.
    [[nodiscard]] static std::uint64_t BytesHeld(QSize Size);

    TGifWriter(QIODevice& Device, QSize Size, int LoopCount);
    ~TGifWriter() override;

    [[nodiscard]] TError AddFrame(const QImage& Frame, int DelayMs) override;
    [[nodiscard]] TError Finish() override;

private:
    // The screen description and the loop block, written before the first frame.
    [[nodiscard]] TError Begin();
    [[nodiscard]] TError WriteFrame(const QImage& Frame, int DelayMs);
    // The error for giflib's code: the device's own reason when a write failed.
    [[nodiscard]] TError Failure(int Code) const;

    QIODevice& m_device;
    QSize m_size;
    int m_loopCount;
    GifFileType* m_gif = nullptr;
    QImage m_previous; // the last frame written, as RGB888
    int m_openError = 0;
    bool m_begun = false;
    bool m_failed = false;
};
