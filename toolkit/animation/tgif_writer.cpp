// SPDX-License-Identifier: GPL-3.0-or-later
#include "tgif_writer.h"

#include "gif_frame_changes.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QImage>
#include <QRect>

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

// giflib writes through this: the device is its user data.
int WriteToDevice(GifFileType* Gif, const GifByteType* Data, int Length)
{
    auto* Device = static_cast<QIODevice*>(Gif->UserData);
    return int(Device->write(reinterpret_cast<const char*>(Data), Length));
}

constexpr int PaletteSize = 256;
// A pixel less than half opaque is transparent in a GIF that keeps the alpha.
constexpr int OpaqueFrom = 128;

// Frame's pixels in Into, of Frame's size, as the file keeps them: each opaque in its colour
// before it was blended (Qt's conversion drops the alpha so), or, KeepAlpha, transparent as 0
// when less than half opaque. The frames the program draws are 32-bit already: they are copied
// row by row into a buffer the writer keeps, for a new one of a large frame comes from the
// system page by page, every frame. Other formats are converted by Qt first. False when that
// conversion fails.
bool CopyForGif(const QImage& Frame, bool KeepAlpha, QImage& Into)
{
    const QImage::Format Format = Frame.format();
    if (Format != QImage::Format_RGB32 && Format != QImage::Format_ARGB32 &&
        Format != QImage::Format_ARGB32_Premultiplied) {
        const QImage Converted =
            Frame.convertToFormat(KeepAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (Converted.isNull())
            return false;
        return CopyForGif(Converted, KeepAlpha, Into);
    }
    const bool Premultiplied = Format == QImage::Format_ARGB32_Premultiplied;
    const int Width = Frame.width();
    for (int Y = 0; Y < Frame.height(); ++Y) {
        const auto* From = reinterpret_cast<const QRgb*>(Frame.constScanLine(Y));
        auto* To = reinterpret_cast<QRgb*>(Into.scanLine(Y));
        for (int X = 0; X < Width; ++X)
            To[X] = KeepAlpha && qAlpha(From[X]) < OpaqueFrom
                        ? 0
                        : (Premultiplied ? qUnpremultiply(From[X]) : From[X]) | 0xFF000000U;
    }
    return true;
}

} // namespace

std::uint64_t TGifWriter::BytesHeld(QSize Size, bool Transparent)
{
    const auto Pixels = std::uint64_t(Size.width()) * std::uint64_t(Size.height());
    // This frame and the last as 32-bit pixels (transparent, also the one held back and the
    // first), and the indices (a frame of a format other than the program's 32-bit ones takes
    // one more copy while Qt converts it). Then what MaxColours bounds: the colour table and
    // the colours handed over (1.1 MiB at most), libimagequant's histogram, palette search and
    // remapping (1.8 MiB at most, measured with MaxColours colours), and giflib's tables.
    // Measured at 4000 x 2500: 86.5 MiB of 89.8.
    const std::uint64_t Frames = Transparent ? 4 : 2;
    return Pixels * (Frames * 4 + 1) + (4 << 20);
}

TGifWriter::TGifWriter(QIODevice& Device, QSize Size, int Plays, bool Transparent)
    : m_device(Device), m_size(Size), m_plays(Plays), m_transparent(Transparent)
{
    m_gif = EGifOpen(&m_device, WriteToDevice, &m_openError);
}

TGifWriter::~TGifWriter()
{
    // A writer abandoned before Finish still has giflib's buffers to free.
    if (m_gif) {
        int Ignored = 0;
        EGifCloseFile(m_gif, &Ignored);
    }
}

TError TGifWriter::Failure(int Code) const
{
    if (Code == E_GIF_ERR_NOT_ENOUGH_MEM)
        return TError::OutOfMemory();
    if (Code == E_GIF_ERR_WRITE_FAILED && !m_device.errorString().isEmpty())
        return {TError::TKind::Write, m_device.errorString()};
    const char* Text = GifErrorString(Code);
    return {Code == E_GIF_ERR_WRITE_FAILED ? TError::TKind::Write : TError::TKind::Encoder,
            Text ? QString::fromLatin1(Text)
                 : QCoreApplication::translate("TError", "GIF error %1").arg(Code)};
}

TError TGifWriter::Begin()
{
    EGifSetGifVersion(m_gif, true);
    // No global colour table: every frame brings its own.
    if (EGifPutScreenDesc(m_gif, m_size.width(), m_size.height(), 8, 0, nullptr) == GIF_ERROR)
        return Failure(m_gif->Error);
    // The loop count lives in the application block browsers and decoders agree on. It counts
    // the plays after the first (0: forever); a GIF without it plays once.
    if (m_plays == 1) {
        m_begun = true;
        return {};
    }
    static constexpr char Netscape[] = "NETSCAPE2.0";
    const int Repeats = m_plays == 0 ? 0 : m_plays - 1;
    const std::array<GifByteType, 3> Loop = {1, GifByteType(Repeats & 0xFF),
                                             GifByteType((Repeats >> 8) & 0xFF)};
    if (EGifPutExtensionLeader(m_gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(m_gif, int(sizeof Netscape - 1), Netscape) == GIF_ERROR ||
        EGifPutExtensionBlock(m_gif, int(Loop.size()), Loop.data()) == GIF_ERROR ||
        EGifPutExtensionTrailer(m_gif) == GIF_ERROR)
        return Failure(m_gif->Error);
    m_begun = true;
    return {};
}

TError TGifWriter::AddFrame(const QImage& Frame, int DelayMs)
{
    if (!m_gif)
        return Failure(m_openError);
    if (m_failed || Frame.size() != m_size)
        return {TError::TKind::Encoder,
                QCoreApplication::translate("TError", "The frame does not fit the animation.")};
    m_failed = true; // until this frame is written whole
    if (const TError Error = m_palette.Start())
        return Error;
    if (const TError Error = m_begun ? TError() : Begin())
        return Error;
    try {
        if (!m_transparent) {
            if (!Prepare(Frame, m_pending))
                return TError::OutOfMemory();
            if (const TError Error = WriteFrame(DelayMs, nullptr))
                return Error;
        } else {
            // The frame is held back until the next one says what it must clear.
            if (!Prepare(Frame, m_next))
                return TError::OutOfMemory();
            if (m_first.isNull()) {
                m_first = m_next.copy();
                if (m_first.isNull())
                    return TError::OutOfMemory();
            }
            if (m_holding)
                if (const TError Error = WriteFrame(m_pendingDelay, &m_next))
                    return Error;
            m_pending.swap(m_next);
            m_pendingDelay = DelayMs;
            m_holding = true;
        }
    } catch (const std::bad_alloc&) {
        return TError::OutOfMemory();
    }
    m_failed = false;
    return {};
}

bool TGifWriter::Prepare(const QImage& Frame, QImage& Into) const
{
    if (Into.isNull()) {
        Into = QImage(m_size, m_transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (Into.isNull())
            return false;
    }
    return CopyForGif(Frame, m_transparent, Into);
}

TError TGifWriter::WriteFrame(int DelayMs, const QImage* Next)
{
    // After the first frame only what changed is stored, over what is shown (the frame before,
    // or that frame cleared where it was disposed of), and within that rectangle the pixels that
    // did not change are transparent: most of a chart stays as it was, and unchanged pixels
    // keep their colour from frame to frame. A frame that changes nothing still takes a pixel,
    // written, to carry its delay. Transparent pixels are the same transparent entry: what is
    // shown there is transparent already, as the frame before cleared it.
    const QImage& Rgb = m_pending;
    QRect Area = m_shown.isNull() ? Rgb.rect() : ChangedRect(m_shown, Rgb);
    const QRect Cleared = Next ? ClearedRect(Rgb, *Next) : QRect();
    Area |= Cleared;
    const QImage* Before = Area.isEmpty() || m_shown.isNull() ? nullptr : &m_shown;
    if (Area.isEmpty())
        Area = QRect(0, 0, 1, 1);
    const int Width = Area.width();
    const int Height = Area.height();

    int Shift = 0;
    while (!m_palette.CountColours(Rgb, Area, Before, Shift))
        ++Shift;
    const std::uint64_t Changed = m_palette.Counted();
    // A transparent animation's frames always have the transparent entry: readers clear a
    // frame disposed of to the background to its transparent colour.
    const bool Transparent =
        m_transparent || Changed < std::uint64_t(Width) * std::uint64_t(Height);

    TGifPalette::TEntries Palette;
    if (const TError Error = m_palette.ChoosePalette(
            Shift, Changed, Transparent ? PaletteSize - 1 : PaletteSize, Palette))
        return Error;
    const auto Kept = GifByteType(Palette.Count);

    std::vector<GifByteType>& Indices = m_indices;
    Indices.resize(std::size_t(Width) * std::size_t(Height));
    const std::uint32_t Mask = ChannelMask(Shift);
    for (int Y = 0; Y < Height; ++Y) {
        const std::uint32_t* Pixels = AreaRow(Rgb, Area, Y);
        const std::uint32_t* Old = Before ? AreaRow(*Before, Area, Y) : nullptr;
        GifByteType* Out = Indices.data() + std::size_t(Y) * std::size_t(Width);
        const TGifPalette::TSlot* Last = nullptr;
        for (int X = 0; X < Width; ++X) {
            if ((Old && Pixels[X] == Old[X]) || Pixels[X] == 0) {
                Out[X] = Kept;
                continue;
            }
            const std::uint32_t Key = Pixels[X] & Mask;
            if (!Last || Last->Key != Key)
                Last = m_palette.Slot(Key); // counted above: found
            Out[X] = GifByteType(Last->Value);
        }
    }

    // A colour table's size is a power of two: the unused entries stay black.
    const int Used = int(Palette.Count) + (Transparent ? 1 : 0);
    int TableSize = 2;
    while (TableSize < Used)
        TableSize *= 2;
    std::array<GifColorType, PaletteSize> Colors{};
    for (unsigned I = 0; I < Palette.Count; ++I)
        Colors[I] = {Palette.Entries[I][0], Palette.Entries[I][1], Palette.Entries[I][2]};
    ColorMapObject* Map = GifMakeMapObject(TableSize, Colors.data());
    if (!Map)
        return TError::OutOfMemory();

    GraphicsControlBlock Control{};
    Control.DisposalMode = Cleared.isEmpty() ? DISPOSE_DO_NOT : DISPOSE_BACKGROUND;
    Control.UserInputFlag = false;
    Control.DelayTime = std::max(0, (DelayMs + 5) / 10);
    Control.TransparentColor = Transparent ? Kept : NO_TRANSPARENT_COLOR;
    std::array<GifByteType, 4> ControlBlock{};
    EGifGCBToExtension(&Control, ControlBlock.data());
    bool Stored =
        EGifPutExtension(m_gif, GRAPHICS_EXT_FUNC_CODE, int(ControlBlock.size()),
                         ControlBlock.data()) != GIF_ERROR &&
        EGifPutImageDesc(m_gif, Area.left(), Area.top(), Width, Height, false, Map) != GIF_ERROR;
    GifFreeMapObject(Map);
    for (int Y = 0; Stored && Y < Height; ++Y)
        Stored = EGifPutLine(m_gif, Indices.data() + std::size_t(Y) * std::size_t(Width), Width) !=
                 GIF_ERROR;
    if (!Stored)
        return Failure(m_gif->Error);
    // This frame is what is shown from now on, cleared where it is disposed of; the older
    // buffer takes the next frame.
    m_shown.swap(m_pending);
    if (!Cleared.isEmpty())
        for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
            std::memset(m_shown.scanLine(Y) + std::ptrdiff_t(Area.left()) * 4, 0,
                        std::size_t(Width) * 4);
    return {};
}

TError TGifWriter::Finish()
{
    if (!m_gif)
        return Failure(m_openError);
    if (m_failed)
        return {TError::TKind::Encoder,
                QCoreApplication::translate("TError", "The animation was not written whole.")};
    if (const TError Error = m_begun ? TError() : Begin())
        return Error;
    if (m_holding) {
        // The first frame follows the last one as the animation loops.
        m_failed = true;
        try {
            if (const TError Error = WriteFrame(m_pendingDelay, &m_first))
                return Error;
        } catch (const std::bad_alloc&) {
            return TError::OutOfMemory();
        }
        m_holding = false;
        m_failed = false;
    }
    // Closing writes the trailer and frees the handle, whatever it returns.
    int Code = 0;
    const bool Closed = EGifCloseFile(m_gif, &Code) != GIF_ERROR;
    m_gif = nullptr;
    if (!Closed)
        return Failure(Code);
    return {};
}
