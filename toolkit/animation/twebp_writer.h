// SPDX-License-Identifier: GPL-3.0-or-later
// A lossless animated WebP written with libwebp's animation encoder, WebPAnimEncoder. Lossless
// keeps every pixel of every frame as drawn; the encoder stores each frame as the rectangle
// that changed since the last one. The whole file is assembled and written at Finish.
//
// A transparent animation keeps the frames' alpha, every pixel as drawn (WebP's alpha is 8 bits),
// on a transparent canvas; the encoder disposes of and blends the changed rectangles so that a
// pixel turning transparent is cleared. Another makes every pixel opaque, on a white canvas.
#pragma once

#include "tanimation_writer.h"

#include <QSize>

#include <cstdint>

class QIODevice;
struct WebPAnimEncoder;

class TWebPWriter final : public TAnimationWriter {
public:
    // What a writer holds at most while it takes FrameCount frames of Size: the picture it
    // hands the encoder and its conversion, the encoder's canvases and working buffers, and
    // the frames it keeps, encoded, until Finish assembles the file.
    [[nodiscard]] static std::uint64_t BytesHeld(QSize Size, int FrameCount);

    // Plays: how many times the animation plays, 0 forever, at most the WebP row's MaxPlays
    // (file_formats.h).
    TWebPWriter(QIODevice& Device, QSize Size, int Plays, bool Transparent);
    ~TWebPWriter() override;

    [[nodiscard]] TError AddFrame(const QImage& Frame, int DelayMs) override;
    [[nodiscard]] TError Finish() override;

private:
    [[nodiscard]] TError EncoderError() const;

    QIODevice& m_device;
    QSize m_size;
    int m_plays;
    bool m_transparent;
    WebPAnimEncoder* m_encoder = nullptr;
    int m_timestamp = 0; // where the next frame starts, in milliseconds
    bool m_failed = false;
};
