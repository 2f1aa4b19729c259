// SPDX-License-Identifier: GPL-3.0-or-later
#include "tgif_writer.h"

#include <QIODevice>
#include <QImage>
#include <QRect>

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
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

// Where Frame differs from Previous (both RGB888 of one size); empty where nothing does.
QRect ChangedRect(const QImage& Previous, const QImage& Frame)
{
    const auto RowBytes = std::size_t(Frame.width()) * 3;
    int Top = 0;
    int Bottom = Frame.height() - 1;
    while (Top <= Bottom &&
           std::memcmp(Previous.constScanLine(Top), Frame.constScanLine(Top), RowBytes) == 0)
        ++Top;
    if (Top > Bottom)
        return {};
    while (std::memcmp(Previous.constScanLine(Bottom), Frame.constScanLine(Bottom), RowBytes) == 0)
        --Bottom;
    int Left = Frame.width();
    int Right = -1;
    for (int Y = Top; Y <= Bottom; ++Y) {
        const uchar* A = Previous.constScanLine(Y);
        const uchar* B = Frame.constScanLine(Y);
        for (int X = 0; X < Left; ++X)
            if (std::memcmp(A + 3 * X, B + 3 * X, 3) != 0) {
                Left = X;
                break;
            }
        for (int X = Frame.width() - 1; X > Right; --X)
            if (std::memcmp(A + 3 * X, B + 3 * X, 3) != 0) {
                Right = X;
                break;
            }
    }
    return QRect(QPoint(Left, Top), QPoint(Right, Bottom));
}

} // namespace

std::uint64_t TGifWriter::BytesHeld(QSize Size)
{
    const auto Pixels = std::uint64_t(Size.width()) * std::uint64_t(Size.height());
    // RGB of this frame and the last, three channels and the indices; giflib's own tables are
    // a few hundred kilobytes.
    return Pixels * (3 + 3 + 4) + (1 << 20);
}

TGifWriter::TGifWriter(QIODevice& Device, QSize Size, int LoopCount)
    : m_device(Device), m_size(Size), m_loopCount(LoopCount)
{
    m_gif = EGifOpen(&m_device, WriteToDevice, &m_openError);
}

TGifWriter::~TGifWriter()
{
    // Abandoned before Finish: giflib still owns its buffers.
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
            Text ? QString::fromLatin1(Text) : QStringLiteral("GIF error %1").arg(Code)};
}

TError TGifWriter::Begin()
{
    EGifSetGifVersion(m_gif, true);
    // No global colour table: every frame brings its own.
    if (EGifPutScreenDesc(m_gif, m_size.width(), m_size.height(), 8, 0, nullptr) == GIF_ERROR)
        return Failure(m_gif->Error);
    // The loop count lives in the application block browsers and decoders agree on.
    static constexpr char Netscape[] = "NETSCAPE2.0";
    const std::array<GifByteType, 3> Loop = {1, GifByteType(m_loopCount & 0xFF),
                                             GifByteType((m_loopCount >> 8) & 0xFF)};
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
        return {TError::TKind::Encoder, QStringLiteral("The frame does not fit the animation.")};
    m_failed = true; // until this frame is written whole
    if (const TError Error = m_begun ? TError() : Begin())
        return Error;
    try {
        if (const TError Error = WriteFrame(Frame, DelayMs))
            return Error;
    } catch (const std::bad_alloc&) {
        return TError::OutOfMemory();
    }
    m_failed = false;
    return {};
}

TError TGifWriter::WriteFrame(const QImage& Frame, int DelayMs)
{
    // After the first frame only what changed is stored, over the frame before (disposal
    // "do not"): most of a chart stays as it was, and the file is a fraction of full frames.
    // A frame that changes nothing still takes a pixel, to carry its delay.
    QImage Rgb = Frame.convertToFormat(QImage::Format_RGB888);
    if (Rgb.isNull())
        return TError::OutOfMemory();
    QRect Area = m_previous.isNull() ? Rgb.rect() : ChangedRect(m_previous, Rgb);
    if (Area.isEmpty())
        Area = QRect(0, 0, 1, 1);
    const int Width = Area.width();
    const int Height = Area.height();
    const std::size_t Count = std::size_t(Width) * std::size_t(Height);
    std::vector<GifByteType> Red(Count), Green(Count), Blue(Count), Indices(Count);
    for (int Y = 0; Y < Height; ++Y) {
        const uchar* Line = Rgb.constScanLine(Area.top() + Y) + 3 * Area.left();
        const std::size_t Row = std::size_t(Y) * std::size_t(Width);
        for (int X = 0; X < Width; ++X) {
            Red[Row + std::size_t(X)] = Line[3 * X];
            Green[Row + std::size_t(X)] = Line[3 * X + 1];
            Blue[Row + std::size_t(X)] = Line[3 * X + 2];
        }
    }
    std::array<GifColorType, PaletteSize> Colors{};
    int Used = PaletteSize;
    if (GifQuantizeBuffer(unsigned(Width), unsigned(Height), &Used, Red.data(), Green.data(),
                          Blue.data(), Indices.data(), Colors.data()) == GIF_ERROR)
        return TError::OutOfMemory();
    // A colour table's size is a power of two: the unused entries stay black.
    ColorMapObject* Palette = GifMakeMapObject(PaletteSize, Colors.data());
    if (!Palette)
        return TError::OutOfMemory();

    GraphicsControlBlock Control{};
    Control.DisposalMode = DISPOSE_DO_NOT;
    Control.UserInputFlag = false;
    Control.DelayTime = std::max(0, (DelayMs + 5) / 10);
    Control.TransparentColor = NO_TRANSPARENT_COLOR;
    std::array<GifByteType, 4> ControlBlock{};
    EGifGCBToExtension(&Control, ControlBlock.data());
    bool Written = EGifPutExtension(m_gif, GRAPHICS_EXT_FUNC_CODE, int(ControlBlock.size()),
                                    ControlBlock.data()) != GIF_ERROR &&
                   EGifPutImageDesc(m_gif, Area.left(), Area.top(), Width, Height, false,
                                    Palette) != GIF_ERROR;
    GifFreeMapObject(Palette);
    for (int Y = 0; Written && Y < Height; ++Y)
        Written = EGifPutLine(m_gif, Indices.data() + std::size_t(Y) * std::size_t(Width), Width) !=
                  GIF_ERROR;
    if (!Written)
        return Failure(m_gif->Error);
    m_previous = std::move(Rgb);
    return {};
}

TError TGifWriter::Finish()
{
    if (!m_gif)
        return Failure(m_openError);
    if (m_failed)
        return {TError::TKind::Encoder, QStringLiteral("The animation was not written whole.")};
    if (const TError Error = m_begun ? TError() : Begin())
        return Error;
    // Closing writes the trailer and frees the handle, whatever it returns.
    int Code = 0;
    const bool Closed = EGifCloseFile(m_gif, &Code) != GIF_ERROR;
    m_gif = nullptr;
    if (!Closed)
        return Failure(Code);
    return {};
}
