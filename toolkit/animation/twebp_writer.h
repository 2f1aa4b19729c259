// SPDX-License-Identifier: GPL-3.0-or-later
// A lossless animated WebP written with libwebp's animation encoder, WebPAnimEncoder. Lossless
// keeps every pixel of every frame as drawn; the encoder stores each frame as the rectangle
// that changed since the last one. The whole file is assembled and written at Finish.
#pragma once

#include "tanimation_writer.h"

struct WebPAnimEncoder;

class TWebPWriter final : public TAnimationWriter {
public:
    TWebPWriter(QIODevice& Device, QSize Size, int LoopCount);
    ~TWebPWriter() override;

    [[nodiscard]] bool AddFrame(const QImage& Frame, int DelayMs, QString& Error) override;
    [[nodiscard]] bool Finish(QString& Error) override;

private:
    [[nodiscard]] QString EncoderError() const;

    QIODevice& m_device;
    QSize m_size;
    int m_loopCount;
    WebPAnimEncoder* m_encoder = nullptr;
    int m_timestamp = 0; // where the next frame starts, in milliseconds
    bool m_failed = false;
};
