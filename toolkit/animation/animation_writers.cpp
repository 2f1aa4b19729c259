// SPDX-License-Identifier: GPL-3.0-or-later
#include "animation_writers.h"

#include "tgif_writer.h"
#include "twebp_writer.h"
#include "video_module.h"

#include <QCoreApplication>

#include <new>

namespace {

// Maps each TAnimationType to its writer class and to that writer's limits, abilities and memory
// need. The small helpers answer for a type, and the public functions combine them. A caller runs
// CheckAnimationFrame first and then MakeAnimationWriter, which does not check the size itself.
int MaxSide(TAnimationType Type)
{
    switch (Type) {
    case TAnimationType::Gif:
        return TGifWriter::MaxSide;
    case TAnimationType::WebP:
        return TWebPWriter::MaxSide;
    case TAnimationType::Mp4:
    case TAnimationType::WebM:
        return TVideoWriter::MaxSide;
    }
    // Reached only by a value outside the enumeration; a limit of 0 then makes CheckAnimationFrame
    // refuse a frame with any pixels.
    return 0;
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

// Every type but Mp4 gives Vp9, so callers rule out GIF and WebP before asking.
TVideoCodec VideoCodec(TAnimationType Type)
{
    return Type == TAnimationType::Mp4 ? TVideoCodec::H264 : TVideoCodec::Vp9;
}

} // namespace

TError CheckAnimationFrame(TAnimationType Type, QSize Size)
{
    const int Limit = MaxSide(Type);
    // A side equal to the limit passes, and one side over it is enough to refuse.
    if (Size.width() > Limit || Size.height() > Limit)
        return {TError::TKind::Limit, QCoreApplication::translate(
                                          "TError", "A frame of %L1 × %L2 pixels is too large: %3 "
                                                    "allows at most %L4 pixels a side.")
                                          .arg(Size.width())
                                          .arg(Size.height())
                                          .arg(FormatName(Type))
                                          .arg(Limit)};
    if (!IsVideo(Type))
        return {};
    // The video module answers, and is loaded for the writer that follows.
    const TError Video = CheckVideoPicture(Size);
    // A size the video module refuses is reported again with the format's name and without a
    // number, since the module's limit is not the one tested above. Other results, including no
    // error, pass through unchanged.
    if (Video.Kind() == TError::TKind::Limit)
        return {TError::TKind::Limit,
                QCoreApplication::translate("TError",
                                            "A frame of %L1 × %L2 pixels is too large for %3.")
                    .arg(Size.width())
                    .arg(Size.height())
                    .arg(FormatName(Type))};
    return Video;
}

bool AnimationWriterSupportsTransparency(TAnimationType Type)
{
    return !IsVideo(Type);
}

// What counts differs by type: GIF depends on transparency but not on the number of frames, while
// WebP and the videos depend on the frames and not on transparency.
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
    // The nothrow form gives null when memory runs out, which becomes the empty pointer the caller
    // tests for.
    if (Type == TAnimationType::Gif)
        return std::unique_ptr<TAnimationWriter>(new (std::nothrow)
                                                     TGifWriter(Device, Size, Plays, Transparent));
    if (Type == TAnimationType::WebP)
        return std::unique_ptr<TAnimationWriter>(new (std::nothrow)
                                                     TWebPWriter(Device, Size, Plays, Transparent));
    // The result of MakeVideoWriter is dropped, so the caller learns of success only from whether
    // Writer was filled.
    std::unique_ptr<TAnimationWriter> Writer;
    (void)MakeVideoWriter(Device, Size, VideoCodec(Type), Writer);
    return Writer;
}
