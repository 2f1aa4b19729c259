// SPDX-License-Identifier: GPL-3.0-or-later
#include "animation_writers.h"

#include "tgif_writer.h"
#include "twebp_writer.h"
#include "video_module.h"

#include <QCoreApplication>

#include <new>

namespace {

// How the writer of a format is made, what it holds, and, for a format whose row limits the
// area, whether its encoder takes a frame: the encoder's own answer.
struct TWriterRow {
    TFileFormat Format;
    // May give null, so whoever calls it tests the pointer. The signature is the same for every
    // format, and a row ignores the arguments its writer has no use for.
    std::unique_ptr<TAnimationWriter> (*Make)(QIODevice& Device, QSize Size, int Plays,
                                              bool Transparent, TVideoQuality Quality);
    std::uint64_t (*BytesHeld)(QSize Size, int FrameCount, bool Transparent);
    // Stays null where a format has no area limit. CheckAnimationFrame calls it untested when the
    // format's TFormatRow has an Area, so such a format must set it here.
    TError (*CheckFrame)(QSize Size) = nullptr;
};

// A template on the codec, since the table holds plain function pointers that can carry no codec
// of their own.
template <TVideoCodec Codec>
std::unique_ptr<TAnimationWriter> MakeVideo(QIODevice& Device, QSize Size, int, bool,
                                            TVideoQuality Quality)
{
    // Starts null and is returned as MakeVideoWriter leaves it; the call's own result goes no
    // further, so the pointer is all the caller learns.
    std::unique_ptr<TAnimationWriter> Writer;
    (void)MakeVideoWriter(Device, Size, Codec, Quality, Writer);
    return Writer;
}

template <TVideoCodec Codec> std::uint64_t VideoBytes(QSize Size, int FrameCount, bool)
{
    return TVideoWriter::BytesHeld(Codec, Size, FrameCount);
}

// The GIF estimate leaves the frame count out, while those for WebP and video take it in.
const TWriterRow WriterRows[] = {
    {TFileFormat::Gif,
     [](QIODevice& Device, QSize Size, int Plays, bool Transparent, TVideoQuality) {
         // With nothrow, a failed allocation of the writer object gives a null pointer instead of
         // an exception.
         return std::unique_ptr<TAnimationWriter>(new (std::nothrow)
                                                      TGifWriter(Device, Size, Plays, Transparent));
     },
     [](QSize Size, int, bool Transparent) { return TGifWriter::BytesHeld(Size, Transparent); }},
    {TFileFormat::WebP,
     [](QIODevice& Device, QSize Size, int Plays, bool Transparent, TVideoQuality) {
         return std::unique_ptr<TAnimationWriter>(
             new (std::nothrow) TWebPWriter(Device, Size, Plays, Transparent));
     },
     [](QSize Size, int FrameCount, bool) { return TWebPWriter::BytesHeld(Size, FrameCount); }},
    // The module answers for FFmpeg's area limit, and is loaded for the writer that follows.
    {TFileFormat::Mp4, MakeVideo<TVideoCodec::H264>, VideoBytes<TVideoCodec::H264>,
     CheckVideoPicture},
    {TFileFormat::WebM, MakeVideo<TVideoCodec::Vp9>, VideoBytes<TVideoCodec::Vp9>,
     CheckVideoPicture},
};

// Null for a format without a row.
const TWriterRow* WriterOf(TFileFormat Format)
{
    for (const TWriterRow& Row : WriterRows)
        if (Row.Format == Format)
            return &Row;
    return nullptr;
}

} // namespace

TError CheckAnimationFrame(TFileFormat Format, QSize Size)
{
    const TFormatRow& Row = FormatRow(Format);
    // A MaxSide of 0 means no limit. The limit itself still fits: with 100, a frame of 100 × 100
    // passes and one of 101 × 1 does not.
    const bool SidesFit =
        Row.MaxSide == 0 || (Size.width() <= Row.MaxSide && Size.height() <= Row.MaxSide);
    if (Row.Area) {
        // The encoder is asked only when the sides fit. Sides that are too long get a Limit with
        // no text, which leads to the same message below.
        const TError Answer =
            SidesFit ? WriterOf(Format)->CheckFrame(Size) : TError(TError::TKind::Limit, {});
        // Success and errors of other kinds go back as the encoder gave them; only a Limit is
        // reworded with the row's numbers.
        if (Answer.Kind() != TError::TKind::Limit)
            return Answer;
        // Seven arguments fill nine places, because one arg call replaces both uses of %L5, and
        // another both of %L7.
        return {TError::TKind::Limit,
                QCoreApplication::translate(
                    "TError",
                    "A frame of %L1 × %L2 pixels is too large for %3: a video has at most %L4 "
                    "pixels a side, and (width + %L5) × (height + %L5) below %L6, an odd side "
                    "counting one more (%L7 × %L7 at most as a square).")
                    .arg(Size.width())
                    .arg(Size.height())
                    .arg(QString::fromLatin1(Row.Title))
                    .arg(Row.MaxSide)
                    .arg(Row.Area->Margin)
                    .arg(Row.Area->Below)
                    .arg(LargestSquareSide(Row))};
    }
    if (!SidesFit)
        return {TError::TKind::Limit, QCoreApplication::translate(
                                          "TError", "A frame of %L1 × %L2 pixels is too large: %3 "
                                                    "allows at most %L4 pixels a side.")
                                          .arg(Size.width())
                                          .arg(Size.height())
                                          .arg(QString::fromLatin1(Row.Title))
                                          .arg(Row.MaxSide)};
    return {};
}

std::uint64_t AnimationWriterBytes(TFileFormat Format, QSize Size, int FrameCount, bool Transparent)
{
    const TWriterRow* Writer = WriterOf(Format);
    // 0 also stands for a format that has no writer.
    return Writer ? Writer->BytesHeld(Size, FrameCount, Transparent) : 0;
}

std::unique_ptr<TAnimationWriter> MakeAnimationWriter(TFileFormat Format, QIODevice& Device,
                                                      QSize Size, int Plays, bool Transparent,
                                                      TVideoQuality Quality)
{
    const TWriterRow* Writer = WriterOf(Format);
    // Null means either no row for the format or a Make that gave none. The size is not checked
    // here; that is CheckAnimationFrame's part.
    return Writer ? Writer->Make(Device, Size, Plays, Transparent, Quality) : nullptr;
}
