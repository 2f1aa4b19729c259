// SPDX-License-Identifier: GPL-3.0-or-later
// An animated GIF written with giflib, its palettes chosen by libimagequant. Each frame gets a
// palette of its own (a local colour table). After the first frame, each stores only the
// rectangle that changed, over the frame before (disposal "do not"), and within it the pixels
// that did not change are transparent: they keep what is shown. Delays are stored in
// centiseconds, rounded.
//
// The palette of each frame is chosen from the colours it writes (gif_palette.h); the rectangle
// it stores is where it differs from what is shown (gif_frame_changes.h).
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

#include "gif_palette.h"
#include "tanimation_writer.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>
#include <vector>

class QIODevice;
struct GifFileType;

class TGifWriter final : public TAnimationWriter {
public:
    // What a writer holds at most while it takes a frame of Size: the frame as 32-bit pixels,
    // the one before it, the indices, and the colour table and the quantiser's buffers, which
    // TGifPalette::MaxColours bounds whatever the frame's size. A transparent one holds two frames
    // more: the one held back and the first.
    [[nodiscard]] static std::uint64_t BytesHeld(QSize Size, bool Transparent);

    // Plays: how many times the animation plays, 0 forever, at most the GIF row's MaxPlays
    // (file_formats.h). A transparent
    // writer keeps the frames' alpha (above); another makes every pixel opaque.
    TGifWriter(QIODevice& Device, QSize Size, int Plays, bool Transparent);
    ~TGifWriter() override;

    [[nodiscard]] TError AddFrame(const QImage& Frame, int DelayMs) override;
    [[nodiscard]] TError Finish() override;

private:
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
    QIODevice& m_device;
    QSize m_size;
    int m_plays;
    bool m_transparent;
    GifFileType* m_gif = nullptr;
    TGifPalette m_palette;
    // The frames as prepared. Each is 32-bit pixels: opaque ones, or 0 where transparent.
    QImage m_pending;                    // the frame to write; held back when transparent
    QImage m_next;                       // the frame after it, when transparent
    QImage m_first;                      // the first frame, when transparent: the last one's next
    QImage m_shown;                      // what a reader shows before m_pending; null at first
    int m_pendingDelay = 0;              // m_pending's delay, in milliseconds
    bool m_holding = false;              // m_pending waits for the next frame
    std::vector<std::uint8_t> m_indices; // the frame's palette indices
    int m_openError = 0;
    bool m_begun = false;
    bool m_failed = false;
};
