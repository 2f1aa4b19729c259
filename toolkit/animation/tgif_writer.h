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
//
// A transparent animation keeps the frames' alpha as far as a GIF can: a pixel is either
// transparent or opaque. A pixel less than half opaque is transparent; any other is opaque in
// its own colour (its colour before it was blended over nothing). The outline then lies where
// half of the drawing covers the pixel, as near the drawn edge as one bit gets, and carries no
// colour of a background the picture may never be shown on: composed over white, the
// anti-aliased edges would ring every line and letter with a light fringe on a dark page. The
// price is stair-stepped edges, the usual look of a transparent GIF. One palette entry of each
// frame is the transparent one.
//
// A pixel that turns transparent cannot be drawn so over the frame before, whose pixels
// transparent ones keep: the frame before must clear it. So a transparent animation's writer
// holds each frame back until the next one is known. When the next one turns any of the frame's
// pixels transparent, the frame's rectangle is widened to take in those pixels and it is
// disposed of "to the background", which clears its rectangle to transparent once it has been
// shown; the next frame then redraws whatever of that rectangle stays. The last frame is
// followed by the first, as the animation loops: a reader that does not clear the picture at
// each loop still shows the first frame as drawn.
#pragma once

#include "tanimation_writer.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>
#include <vector>

class QIODevice;
struct GifFileType;
struct liq_attr;

class TGifWriter final : public TAnimationWriter {
public:
    // The most distinct colours a frame hands the quantiser; a frame with more (a photograph,
    // not a chart) is counted with fewer bits a channel until it fits.
    static constexpr std::uint32_t MaxColours = 1U << 15;
    // What a writer holds at most while it takes a frame of Size: the frame as 32-bit pixels,
    // the one before it, the indices, and the colour table and the quantiser's buffers, which
    // MaxColours bounds whatever the frame's size. A transparent one holds two frames more:
    // the one held back and the first.
    [[nodiscard]] static std::uint64_t BytesHeld(QSize Size, bool Transparent);

    // Plays: how many times the animation plays, 0 forever, at most the GIF row's MaxPlays
    // (file_formats.h). A transparent
    // writer keeps the frames' alpha (above); another makes every pixel opaque.
    TGifWriter(QIODevice& Device, QSize Size, int Plays, bool Transparent);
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
    // Frame's pixels in Into, of the animation's size, as the file keeps them: opaque, or
    // transparent as 0. False when a conversion finds no memory.
    [[nodiscard]] bool Prepare(const QImage& Frame, QImage& Into) const;
    // Writes m_pending, prepared, over m_shown, and makes m_shown what a reader shows once it
    // has been shown and disposed of. Next is the frame that follows: the pixels it turns
    // transparent are cleared; none when it turns none.
    [[nodiscard]] TError WriteFrame(int DelayMs, const QImage* Next);
    // The error for giflib's code: the device's own reason when a write failed.
    [[nodiscard]] TError Failure(int Code) const;
    // Counts the colours of Frame's Area, less the transparent pixels and those equal to what
    // is shown where Before is set, into the table, with Shift bits of each channel dropped from
    // the keys. False when they do not fit MaxColours.
    [[nodiscard]] bool CountColours(const QImage& Frame, QRect Area, const QImage* Before,
                                    int Shift);
    // A frame's colour table: red, green and blue of each entry.
    struct TPalette {
        std::array<std::array<std::uint8_t, 3>, 256> Entries{};
        unsigned Count = 0;
    };
    // Chooses at most MaxEntries entries for the colours counted (Shift bits of each channel
    // dropped), which cover Changed pixels, and turns each one's slot to its entry. No entry
    // when none was counted.
    [[nodiscard]] TError ChoosePalette(int Shift, std::uint64_t Changed, int MaxEntries,
                                       TPalette& Palette);
    // The slot of Key, added if new; nullptr when a new key would not fit.
    [[nodiscard]] TSlot* Slot(std::uint32_t Key);

    QIODevice& m_device;
    QSize m_size;
    int m_plays;
    bool m_transparent;
    GifFileType* m_gif = nullptr;
    liq_attr* m_quantiser = nullptr;
    // The frames as prepared. Each is 32-bit pixels: opaque ones, or 0 where transparent.
    QImage m_pending;                    // the frame to write; held back when transparent
    QImage m_next;                       // the frame after it, when transparent
    QImage m_first;                      // the first frame, when transparent: the last one's next
    QImage m_shown;                      // what a reader shows before m_pending; null at first
    int m_pendingDelay = 0;              // m_pending's delay, in milliseconds
    bool m_holding = false;              // m_pending waits for the next frame
    std::vector<std::uint8_t> m_indices; // the frame's palette indices
    std::vector<TSlot> m_slots;          // open addressing, twice MaxColours
    std::vector<std::uint32_t> m_used;   // the slots in use, as first filled
    int m_openError = 0;
    bool m_begun = false;
    bool m_failed = false;
};
