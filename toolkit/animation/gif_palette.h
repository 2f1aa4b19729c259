// SPDX-License-Identifier: GPL-3.0-or-later
// The palette of an animated GIF's frame (tgif_writer.h), chosen by libimagequant from the
// colours the frame writes.
//
// A chart frame has a few flat colours over large areas and some hundreds to thousands of
// anti-aliased edge colours, each on a few pixels. White and every colour that covers at least
// 1 % of the pixels written are kept exactly; libimagequant chooses the rest of the entries from
// the frame's distinct colours, each counted once, so that rare edge colours are matched as
// closely as common ones; every colour then takes its nearest entry, without dithering. The
// frame is as the chart drew it to within a fraction of a step on average, white stays white,
// and no colour is shifted one way.
//
// The colours are counted in a table of open addressing, kept from frame to frame: a frame's
// pixel (alpha 0xFF, so 0 marks a free slot) with its count, later its palette index. The table
// grows with the colours a frame has.
#pragma once

#include "terror.h"

#include <QImage>
#include <QRect>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

struct liq_attr;

// The mask that keeps the alpha and the top 8 - Shift bits of each channel of an RGB32 pixel.
[[nodiscard]] std::uint32_t ChannelMask(int Shift);

class TGifPalette {
public:
    // The most distinct colours a frame hands the quantiser; a frame with more (a photograph,
    // not a chart) is counted with fewer bits a channel until it fits.
    static constexpr std::uint32_t MaxColours = 1U << 15;

    // One slot of the colour table: a pixel (alpha 0xFF, so 0 marks a free slot) and its
    // count, later its palette index.
    struct TSlot {
        std::uint32_t Key = 0;
        std::uint32_t Value = 0;
    };
    // A frame's colour table: red, green and blue of each entry.
    struct TEntries {
        std::array<std::array<std::uint8_t, 3>, 256> Entries{};
        unsigned Count = 0;
    };

    TGifPalette() = default;
    ~TGifPalette();
    TGifPalette(const TGifPalette&) = delete;
    TGifPalette& operator=(const TGifPalette&) = delete;

    // Makes the quantiser, at the first frame; nothing once it is made.
    [[nodiscard]] TError Start();
    // Counts the colours of Frame's Area, less the transparent pixels and those equal to what
    // is shown where Before is set, into the table, with Shift bits of each channel dropped from
    // the keys. False when they do not fit MaxColours.
    [[nodiscard]] bool CountColours(const QImage& Frame, QRect Area, const QImage* Before,
                                    int Shift);
    // The pixels the colours counted cover.
    [[nodiscard]] std::uint64_t Counted() const;
    // Chooses at most MaxEntries entries for the colours counted (Shift bits of each channel
    // dropped), which cover Changed pixels, and turns each one's slot to its entry. No entry
    // when none was counted.
    [[nodiscard]] TError ChoosePalette(int Shift, std::uint64_t Changed, int MaxEntries,
                                       TEntries& Palette);
    // The slot of Key, added if new; nullptr when a new key would not fit.
    [[nodiscard]] TSlot* Slot(std::uint32_t Key);

private:
    // Where Key is in the table, or the free slot where it would go.
    [[nodiscard]] std::size_t FreeSlot(std::uint32_t Key) const;
    // Doubles the table, the keys kept in the order they came.
    void Grow();

    liq_attr* m_quantiser = nullptr;
    std::vector<TSlot> m_slots; // open addressing, kept at most half full, up to twice MaxColours
    int m_slotBits = 0;         // the table has 2 to the power of this slots
    std::vector<std::uint32_t> m_used; // the slots in use, as first filled
};
