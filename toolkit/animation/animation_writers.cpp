// SPDX-License-Identifier: GPL-3.0-or-later
#include "animation_writers.h"

#include "tgif_writer.h"
#include "twebp_writer.h"
#include "video_module.h"

#include <QCoreApplication>

#include <cstdint>
#include <new>

namespace {

// The sides of the pictures the formats without an area limit allow.
int MaxSide(TAnimationType Type)
{
    return Type == TAnimationType::Gif ? TGifWriter::MaxSide : TWebPWriter::MaxSide;
}

// The largest side of a square frame a video takes: even, as the video's sides are.
int LargestVideoSquare()
{
    int Side = TVideoWriter::MaxSide;
    const auto Padded = [](std::int64_t S) { return S + TVideoWriter::AreaMargin; };
    while (Padded(Side) * Padded(Side) >= TVideoWriter::AreaLimit)
        Side -= 2;
    return Side;
}

QString FormatName(TAnimationType Type)
{
    switch (Type) {
    case TAnimationType::Gif:
        return QStringLiteral("GIF");
    case TAnimationType::WebP:
        return QStringLiteral("WebP");
    case TAnimationType::Mp4:
        return QStringLiteral("MP4");
    case TAnimationType::WebM:
        return QStringLiteral("WebM");
    }
    return {};
}

bool IsVideo(TAnimationType Type)
{
    return Type == TAnimationType::Mp4 || Type == TAnimationType::WebM;
}

TVideoCodec VideoCodec(TAnimationType Type)
{
    return Type == TAnimationType::Mp4 ? TVideoCodec::H264 : TVideoCodec::Vp9;
}

} // namespace

TError CheckAnimationFrame(TAnimationType Type, QSize Size)
{
    if (IsVideo(Type)) {
        // The module answers for FFmpeg's area limit, and is loaded for the writer that follows.
        const bool SidesFit =
            Size.width() <= TVideoWriter::MaxSide && Size.height() <= TVideoWriter::MaxSide;
        const TError Video = SidesFit ? CheckVideoPicture(Size) : TError(TError::TKind::Limit, {});
        if (Video.Kind() != TError::TKind::Limit)
            return Video;
        return {TError::TKind::Limit,
                QCoreApplication::translate(
                    "TError",
                    "A frame of %L1 × %L2 pixels is too large for %3: a video has at most %L4 "
                    "pixels a side, and (width + %L5) × (height + %L5) below %L6, an odd side "
                    "counting one more (%L7 × %L7 at most as a square).")
                    .arg(Size.width())
                    .arg(Size.height())
                    .arg(FormatName(Type))
                    .arg(TVideoWriter::MaxSide)
                    .arg(TVideoWriter::AreaMargin)
                    .arg(TVideoWriter::AreaLimit)
                    .arg(LargestVideoSquare())};
    }
    const int Limit = MaxSide(Type);
    if (Size.width() > Limit || Size.height() > Limit)
        return {TError::TKind::Limit, QCoreApplication::translate(
                                          "TError", "A frame of %L1 × %L2 pixels is too large: %3 "
                                                    "allows at most %L4 pixels a side.")
                                          .arg(Size.width())
                                          .arg(Size.height())
                                          .arg(FormatName(Type))
                                          .arg(Limit)};
    return {};
}

bool AnimationWriterSupportsTransparency(TAnimationType Type)
{
    return !IsVideo(Type);
}

std::uint64_t AnimationWriterBytes(TAnimationType Type, QSize Size, int FrameCount,
                                   bool Transparent)
{
    if (Type == TAnimationType::Gif)
        return TGifWriter::BytesHeld(Size, Transparent);
    if (Type == TAnimationType::WebP)
        return TWebPWriter::BytesHeld(Size, FrameCount);
    return TVideoWriter::BytesHeld(VideoCodec(Type), Size, FrameCount);
}

std::unique_ptr<TAnimationWriter> MakeAnimationWriter(TAnimationType Type, QIODevice& Device,
                                                      QSize Size, int Plays, bool Transparent)
{
    if (Type == TAnimationType::Gif)
        return std::unique_ptr<TAnimationWriter>(new (std::nothrow)
                                                     TGifWriter(Device, Size, Plays, Transparent));
    if (Type == TAnimationType::WebP)
        return std::unique_ptr<TAnimationWriter>(new (std::nothrow)
                                                     TWebPWriter(Device, Size, Plays, Transparent));
    std::unique_ptr<TAnimationWriter> Writer;
    (void)MakeVideoWriter(Device, Size, VideoCodec(Type), Writer);
    return Writer;
}
