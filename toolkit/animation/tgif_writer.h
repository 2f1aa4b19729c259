// SPDX-License-Identifier: GPL-3.0-or-later
// An animated GIF written with giflib, its palettes chosen by libimagequant. Each frame gets a
// palette of its own (a local colour table). After the first frame, each stores only the
// rectangle that changed, over the frame before (disposal "do not"), and within it the pixels
// that did not change are transparent: they keep what is shown. Delays are stored in
// centiseconds, rounded.
//
// The palette: a chart frame has a few flat colours over large areas and some hundreds to
// thousands of anti-aliased edge colours, each on a few pixels. White and every colour that
// covers at least 1 % of the pixels written are kept exactly; libimagequant chooses the rest
// of the 256 entries from the frame's distinct colours, each counted once, so that rare edge
// colours are matched as closely as common ones; every colour then takes its nearest entry,
// without dithering. The frame is as the chart drew it to within a fraction of a step on
// average, white stays white, and no colour is shifted one way.
#pragma once

#include "tanimation_writer.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

class QIODevice;
struct GifFileType;
struct liq_attr;

class TGifWriter final : public TAnimationWriter {
public:
    // A GIF stores its sizes in 16 bits.
    static constexpr int MaxSide = 65535;
    // The most distinct colours a frame hands the quantiser; a frame with more (a photograph,
    // not a chart) is counted with fewer bits a channel until it fits.
    static constexpr std::uint32_t MaxColours = 1U << 15;
    // What a writer holds at most while it takes a frame of Size: the frame as 32-bit pixels,
    // the one before it, the indices, and the colour table and the quantiser's buffers, which
    // MaxColours bounds whatever the frame's size.
    [[nodiscard]] static std::uint64_t BytesHeld(QSize Size);

    TGifWriter(QIODevice& Device, QSize Size, int LoopCount);
    ~TGifWriter() override;

    [[nodiscard]] TError AddFrame(const QImage& Frame, int DelayMs) override;
    [[nodiscard]] TError Finish() override;

private:
    // One slot of the colour table: a pixel (alpha 0xFF, so 0 marks a free slot) and its
    // count, later its palette index.
    struct TSlot {
        std::uint32_t Key = 0;
        std::uint32_t Value = 0;
    };

    // The screen description and the loop block, written before the first frame.
    [[nodiscard]] TError Begin();
    [[nodiscard]] TError WriteFrame(const QImage& Frame, int DelayMs);
    // The error for giflib's code: the device's own reason when a write failed.
    [[nodiscard]] TError Failure(int Code) const;
    // Counts the colours of Frame's Area, less the pixels equal to the frame before where
    // Before is set, into the table, with Shift bits of each channel dropped from the keys.
    // False when they do not fit MaxColours.
    [[nodiscard]] bool CountColours(const QImage& Frame, QRect Area, const QImage* Before,
                                    int Shift);
    // The slot of Key, added if new; nullptr when a new key would not fit.
    [[nodiscard]] TSlot* Slot(std::uint32_t Key);

    QIODevice& m_device;
    QSize m_size;
    int m_loopCount;
    GifFileType* m_gif = nullptr;
    liq_attr* m_quantiser = nullptr;
    QImage m_frame;                      // the frame being written, as RGB32
    QImage m_previous;                   // the last frame written, as RGB32
    std::vector<std::uint8_t> m_indices; // the frame's palette indices
    std::vector<TSlot> m_slots;          // open addressing, twice MaxColours
    std::vector<std::uint32_t> m_used;   // the slots in use, as first filled
    int m_openError = 0;
    bool m_begun = false;
    bool m_failed = false;
};
