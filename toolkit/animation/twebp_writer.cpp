// SPDX-License-Identifier: GPL-3.0-or-later
#include "twebp_writer.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QImage>

#include <webp/encode.h>
#include <webp/mux.h>

#include <cstring>

namespace {

// libwebp's lossless presets run from 0 (fastest) to 9 (smallest). A frame of the chart is
// mostly flat walls and thin lines: the fast end already finds most of what the slow end does,
// at a fraction of the time.
constexpr int LosslessLevel = 0;

// Bytes per pixel the encoder holds while it takes a frame, beside the encoded frames it keeps:
// its canvases and the lossless encoder's working buffers, with the picture handed to it and
// that picture's conversion. Measured as the growth of peak resident memory at 4000 x 2500 (33
// bytes a pixel), rounded up.
constexpr std::uint64_t BytesPerPixel = 40;

// The WebP picture of Frame: its pixels as 0xAARRGGBB words, not premultiplied, which is what
// QImage's RGB32 and ARGB32 hold, so rows copy as they are. Opaque unless KeepAlpha: whatever
// alpha the frame carries, a chart on its background has no holes.
TError FillPicture(WebPPicture& Picture, const QImage& Frame, bool KeepAlpha)
{
    Picture.use_argb = 1;
    Picture.width = Frame.width();
    Picture.height = Frame.height();
    const QImage Argb =
        Frame.convertToFormat(KeepAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (Argb.isNull() || !WebPPictureAlloc(&Picture))
        return TError::OutOfMemory();
    for (int Y = 0; Y < Argb.height(); ++Y)
        std::memcpy(Picture.argb + std::ptrdiff_t(Y) * Picture.argb_stride, Argb.constScanLine(Y),
                    std::size_t(Argb.width()) * sizeof(std::uint32_t));
    return {};
}

} // namespace

std::uint64_t TWebPWriter::BytesHeld(QSize Size, int FrameCount)
{
    const auto Pixels = std::uint64_t(Size.width()) * std::uint64_t(Size.height());
    // An encoded frame of the chart is a small fraction of its pixels; a quarter byte each
    // covers a turned view's changed rectangles with room to spare.
    return Pixels * BytesPerPixel + Pixels / 4 * std::uint64_t(FrameCount) + (1 << 20);
}

TWebPWriter::TWebPWriter(QIODevice& Device, QSize Size, int Plays, bool Transparent)
    : m_device(Device), m_size(Size), m_plays(Plays), m_transparent(Transparent)
{
    WebPAnimEncoderOptions Options;
    if (!WebPAnimEncoderOptionsInit(&Options))
        return;
    // WebP's loop count is the number of plays, 0 forever.
    Options.anim_params.loop_count = m_plays;
    // The canvas' colour, 0xAARRGGBB, a hint to players: white, or transparent white, which a
    // player that drops the alpha shows as the opaque canvas.
    Options.anim_params.bgcolor = m_transparent ? 0x00FFFFFF : 0xFFFFFFFF;
    m_encoder = WebPAnimEncoderNew(Size.width(), Size.height(), &Options);
}

TWebPWriter::~TWebPWriter()
{
    WebPAnimEncoderDelete(m_encoder);
}

TError TWebPWriter::EncoderError() const
{
    // The encoder cannot be made only when its canvases cannot be had.
    if (!m_encoder)
        return TError::OutOfMemory();
    const char* Text = WebPAnimEncoderGetError(m_encoder);
    return {TError::TKind::Encoder,
            Text && *Text ? QString::fromUtf8(Text)
                          : QCoreApplication::translate("TError", "The WebP encoder failed.")};
}

TError TWebPWriter::AddFrame(const QImage& Frame, int DelayMs)
{
    if (!m_encoder || m_failed)
        return EncoderError();
    if (Frame.size() != m_size)
        return {TError::TKind::Encoder,
                QCoreApplication::translate("TError", "The frame does not fit the animation.")};
    m_failed = true; // until this frame is taken
    WebPConfig Config;
    WebPPicture Picture;
    if (!WebPConfigInit(&Config) || !WebPConfigLosslessPreset(&Config, LosslessLevel) ||
        !WebPPictureInit(&Picture))
        return {TError::TKind::Encoder,
                QCoreApplication::translate("TError", "The WebP encoder could not be set up.")};
    const TError Filled = FillPicture(Picture, Frame, m_transparent);
    const bool Added =
        !Filled && WebPAnimEncoderAdd(m_encoder, &Picture, m_timestamp, &Config) != 0;
    // Out of memory in the encoder is the picture's error code, not the encoder's text.
    const bool EncoderOutOfMemory = Picture.error_code == VP8_ENC_ERROR_OUT_OF_MEMORY;
    WebPPictureFree(&Picture);
    if (Filled)
        return Filled;
    if (!Added)
        return EncoderOutOfMemory ? TError::OutOfMemory() : EncoderError();
    // A frame lasts until the next one's timestamp.
    m_timestamp += DelayMs;
    m_failed = false;
    return {};
}

TError TWebPWriter::Finish()
{
    if (!m_encoder || m_failed)
        return EncoderError();
    m_failed = true; // whatever follows, the encoder takes nothing more
    WebPData Data;
    WebPDataInit(&Data);
    // The closing timestamp gives the last frame its duration.
    if (!WebPAnimEncoderAdd(m_encoder, nullptr, m_timestamp, nullptr) ||
        !WebPAnimEncoderAssemble(m_encoder, &Data))
        return EncoderError();
    const auto Size = qint64(Data.size);
    const bool Written = m_device.write(reinterpret_cast<const char*>(Data.bytes), Size) == Size;
    WebPDataClear(&Data);
    if (!Written)
        return {TError::TKind::Write, m_device.errorString()};
    return {};
}
