// SPDX-License-Identifier: GPL-3.0-or-later
#include "animation_writers.h"

#include "tgif_writer.h"
#include "twebp_writer.h"

namespace {

int MaxSide(TAnimationType Type)
{
    return Type == TAnimationType::Gif ? TGifWriter::MaxSide : TWebPWriter::MaxSide;
}

QString FormatName(TAnimationType Type)
{
    return Type == TAnimationType::Gif ? QStringLiteral("GIF") : QStringLiteral("WebP");
}

} // namespace

TError CheckAnimationFrame(TAnimationType Type, QSize Size)
{
    const int Limit = MaxSide(Type);
    if (Size.width() <= Limit && Size.height() <= Limit)
        return {};
    return {TError::TKind::Limit,
            QStringLiteral("A frame of %1 × %2 pixels is too large: %3 allows at most %4 pixels "
                           "a side.")
                .arg(Size.width())
                .arg(Size.height())
                .arg(FormatName(Type))
                .arg(Limit)};
}

std::uint64_t AnimationWriterBytes(TAnimationType Type, QSize Size, int FrameCount)
{
    return Type == TAnimationType::Gif ? TGifWriter::BytesHeld(Size)
                                       : TWebPWriter::BytesHeld(Size, FrameCount);
}

std::unique_ptr<TAnimationWriter> MakeAnimationWriter(TAnimationType Type, QIODevice& Device,
                                                      QSize Size, int LoopCount)
{
    if (Type == TAnimationType::Gif)
        return std::make_unique<TGifWriter>(Device, Size, LoopCount);
    return std::make_unique<TWebPWriter>(Device, Size, LoopCount);
}
