// SPDX-License-Identifier: GPL-3.0-or-later
#include "twebp_writer.h"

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

// The WebP picture of Frame: its pixels as 0xAARRGGBB words, which is what QImage's ARGB32
// holds, so rows copy as they are.
bool FillPicture(WebPPicture& Picture, const QImage& Frame)
{
    Picture.use_argb = 1;
    Picture.width = Frame.width();
    Picture.height = Frame.height();
    if (!WebPPictureAlloc(&Picture))
        return false;
    // Opaque: whatever alpha the frame carries, a chart has no holes.
    const QImage Argb = Frame.convertToFormat(QImage::Format_RGB32);
    for (int Y = 0; Y < Argb.height(); ++Y)
        std::memcpy(Picture.argb + std::ptrdiff_t(Y) * Picture.argb_stride, Argb.constScanLine(Y),
                    std::size_t(Argb.width()) * sizeof(std::uint32_t));
    return true;
}

} // namespace

TWebPWriter::TWebPWriter(QIODevice& Device, QSize Size, int LoopCount)
    : m_device(Device), m_size(Size), m_loopCount(LoopCount)
{
    WebPAnimEncoderOptions Options;
    if (!WebPAnimEncoderOptionsInit(&Options))
        return;
    Options.anim_params.loop_count = m_loopCount;
    Options.anim_params.bgcolor = 0xFFFFFFFF;
    m_encoder = WebPAnimEncoderNew(Size.width(), Size.height(), &Options);
}

TWebPWriter::~TWebPWriter()
{
    WebPAnimEncoderDelete(m_encoder);
}

QString TWebPWriter::EncoderError() const
{
    const char* Text = m_encoder ? WebPAnimEncoderGetError(m_encoder) : nullptr;
    return Text && *Text ? QString::fromUtf8(Text)
                         : QStringLiteral("The WebP encoder could not be set up.");
}

bool TWebPWriter::AddFrame(const QImage& Frame, int DelayMs, QString& Error)
{
    if (!m_encoder || m_failed || Frame.size() != m_size) {
        Error = m_encoder && !m_failed ? QStringLiteral("The frame does not fit the animation.")
                                       : EncoderError();
        return false;
    }
    WebPConfig Config;
    WebPPicture Picture;
    if (!WebPConfigInit(&Config) || !WebPConfigLosslessPreset(&Config, LosslessLevel) ||
        !WebPPictureInit(&Picture)) {
        Error = QStringLiteral("The WebP encoder could not be set up.");
        m_failed = true;
        return false;
    }
    if (!FillPicture(Picture, Frame)) {
        Error = QStringLiteral("Out of memory.");
        m_failed = true;
        return false;
    }
    const bool Added = WebPAnimEncoderAdd(m_encoder, &Picture, m_timestamp, &Config);
    WebPPictureFree(&Picture);
    if (!Added) {
        Error = EncoderError();
        m_failed = true;
        return false;
    }
    // A frame lasts until the next one's timestamp.
    m_timestamp += DelayMs;
    return true;
}

bool TWebPWriter::Finish(QString& Error)
{
    if (!m_encoder || m_failed) {
        Error = EncoderError();
        return false;
    }
    m_failed = true; // whatever follows, the encoder takes nothing more
    WebPData Data;
    WebPDataInit(&Data);
    // The closing timestamp gives the last frame its duration.
    if (!WebPAnimEncoderAdd(m_encoder, nullptr, m_timestamp, nullptr) ||
        !WebPAnimEncoderAssemble(m_encoder, &Data)) {
        Error = EncoderError();
        return false;
    }
    const auto Size = qint64(Data.size);
    const bool Written = m_device.write(reinterpret_cast<const char*>(Data.bytes), Size) == Size;
    WebPDataClear(&Data);
    if (!Written) {
        Error = m_device.errorString();
        return false;
    }
    return true;
}
