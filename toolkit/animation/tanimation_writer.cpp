// SPDX-License-Identifier: GPL-3.0-or-later
#include "tanimation_writer.h"

#include "tgif_writer.h"
#include "twebp_writer.h"

// Picks the encoder for Type; the caller owns it and must keep Device alive for as long.
std::unique_ptr<TAnimationWriter> MakeAnimationWriter(TAnimationType Type, QIODevice& Device,
                                                      QSize Size, int LoopCount)
{
    if (Type == TAnimationType::Gif)
        return std::make_unique<TGifWriter>(Device, Size, LoopCount);
    // Every type other than Gif lands here.
    return std::make_unique<TWebPWriter>(Device, Size, LoopCount);
}
