// SPDX-License-Identifier: GPL-3.0-or-later
#include "tgif_writer.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QImage>
#include <QRect>

#include <gif_lib.h>
#include <libimagequant.h>

#if __has_include(<dlfcn.h>)
#include <dlfcn.h>
#endif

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
// A colour that covers at least this share of the pixels a frame writes is kept exactly: the
// background, the walls, the legend box, the lines' own red.
constexpr std::uint64_t ExactPercent = 1;
// libimagequant sizes its histogram's table from the square of the first batch of colours it is
// given: batches of 256 keep that at a third of a megabyte.
constexpr int HistogramBatch = 256;
// libimagequant's speed, 1 to 10: 7 is its median cut and one round of refinement (k-means).
// Slower settings add rounds that changed the chart's frames by less than a hundredth of a step
// on average, at twice the time and more; faster ones skip the round, which on a turned view
// leaves 0.1 % more pixels more than 4 off.
constexpr int QuantiserSpeed = 7;
// The table's size in bits: twice MaxColours slots keep the probes short.
constexpr int SlotBits = 16;
static_assert(std::size_t(1) << SlotBits == 2 * TGifWriter::MaxColours);
// At 5 bits a channel every frame fits.
static_assert(TGifWriter::MaxColours >= 1U << 15);

struct TQuantiserDeleter {
    void operator()(liq_histogram* Histogram) const { liq_histogram_destroy(Histogram); }
    void operator()(liq_result* Result) const { liq_result_destroy(Result); }
    void operator()(liq_image* Image) const { liq_image_destroy(Image); }
};
template <class T> using TQuantiserPtr = std::unique_ptr<T, TQuantiserDeleter>;

TError QuantiserError(liq_error Code)
{
    if (Code == LIQ_OUT_OF_MEMORY)
        return TError::OutOfMemory();
    return {TError::TKind::Encoder,
            QCoreApplication::translate(
                "TError", "libimagequant could not make the frame's palette (error %1).")
                .arg(int(Code))};
}

// Debian builds libimagequant with OpenMP, whose runtime (libgomp) makes a team of threads, one
// a core, for every parallel region the quantiser opens: some 1,100 a frame. The export runs on
// one thread and gives the same palette on one (libimagequant's loops share their work out by
// thread number, and its sums would add up in another order on another team), so the team is
// kept at one while a palette is made: no thread is made, the files do not depend on the cores,
// and a system that refuses threads cannot end the program (libgomp exits when it cannot make
// one). The runtime is asked for by name, as a libimagequant built without OpenMP brings none;
// the calling thread's own setting is put back afterwards.
class TOneThreadTeam {
public:
    TOneThreadTeam()
    {
        if (!SetThreads || !MaxThreads)
            return;
        m_was = MaxThreads();
        SetThreads(1);
    }
    ~TOneThreadTeam()
    {
        if (m_was > 0)
            SetThreads(m_was);
    }
    TOneThreadTeam(const TOneThreadTeam&) = delete;
    TOneThreadTeam& operator=(const TOneThreadTeam&) = delete;

private:
    using TSetThreads = void (*)(int);
    using TMaxThreads = int (*)();
#if __has_include(<dlfcn.h>)
    static inline const auto SetThreads =
        reinterpret_cast<TSetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"));
    static inline const auto MaxThreads =
        reinterpret_cast<TMaxThreads>(dlsym(RTLD_DEFAULT, "omp_get_max_threads"));
#else
    static constexpr TSetThreads SetThreads = nullptr;
    static constexpr TMaxThreads MaxThreads = nullptr;
#endif
    int m_was = 0;
};

// Row Y of Area in Image, an RGB32 image.
const std::uint32_t* Line(const QImage& Image, QRect Area, int Y)
{
    return reinterpret_cast<const std::uint32_t*>(Image.constScanLine(Area.top() + Y)) +
           Area.left();
}

// Where Frame differs from Previous (both RGB32 of one size); empty where nothing does.
QRect ChangedRect(const QImage& Previous, const QImage& Frame)
{
    const auto RowBytes = std::size_t(Frame.width()) * 4;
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
        const auto* A = reinterpret_cast<const std::uint32_t*>(Previous.constScanLine(Y));
        const auto* B = reinterpret_cast<const std::uint32_t*>(Frame.constScanLine(Y));
        for (int X = 0; X < Left; ++X)
            if (A[X] != B[X]) {
                Left = X;
                break;
            }
        for (int X = Frame.width() - 1; X > Right; --X)
            if (A[X] != B[X]) {
                Right = X;
                break;
            }
    }
    return QRect(QPoint(Left, Top), QPoint(Right, Bottom));
}

// Where Frame has opaque pixels that Next makes transparent (both prepared, of one size); empty
// where it has none.
QRect ClearedRect(const QImage& Frame, const QImage& Next)
{
    QRect Area;
    for (int Y = 0; Y < Frame.height(); ++Y) {
        const auto* A = reinterpret_cast<const std::uint32_t*>(Frame.constScanLine(Y));
        const auto* B = reinterpret_cast<const std::uint32_t*>(Next.constScanLine(Y));
        int Left = -1;
        int Right = -1;
        for (int X = 0; X < Frame.width(); ++X)
            if (A[X] != 0 && B[X] == 0) {
                Left = Left < 0 ? X : Left;
                Right = X;
            }
        if (Left >= 0)
            Area |= QRect(Left, Y, Right - Left + 1, 1);
    }
    return Area;
}

// The mask that keeps the alpha and the top 8 - Shift bits of each channel of an RGB32 pixel.
std::uint32_t ChannelMask(int Shift)
{
    const std::uint32_t Channel = (0xFFU << Shift) & 0xFFU;
    return 0xFF000000U | Channel << 16 | Channel << 8 | Channel;
}

// The colour a key stands for: itself, or the middle of the values its dropped bits cover.
liq_color ColourOf(std::uint32_t Key, int Shift)
{
    const int Half = Shift > 0 ? 1 << (Shift - 1) : 0;
    return {static_cast<unsigned char>(qRed(Key) | Half),
            static_cast<unsigned char>(qGreen(Key) | Half),
            static_cast<unsigned char>(qBlue(Key) | Half), 255};
}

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
    // Abandoned before Finish: giflib still owns its buffers.
    if (m_gif) {
        int Ignored = 0;
        EGifCloseFile(m_gif, &Ignored);
    }
    if (m_quantiser)
        liq_attr_destroy(m_quantiser);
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
    if (!m_quantiser) {
        m_quantiser = liq_attr_create();
        if (!m_quantiser)
            return TError::OutOfMemory();
        if (const liq_error Code = liq_set_speed(m_quantiser, QuantiserSpeed); Code != LIQ_OK)
            return QuantiserError(Code);
    }
    if (const TError Error = m_begun ? TError() : Begin())
        return Error;
    try {
        if (!m_transparent) {
            if (!Prepare(Frame, m_pending))
                return TError::OutOfMemory();
            if (const TError Error = WriteFrame(DelayMs, nullptr))
                return Error;
        } else {
            // Held back until the next frame says what it must clear.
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

TGifWriter::TSlot* TGifWriter::Slot(std::uint32_t Key)
{
    const std::size_t Mask = m_slots.size() - 1;
    std::size_t Index = (Key * 0x9E3779B1U) >> (32 - SlotBits);
    while (m_slots[Index].Key != 0 && m_slots[Index].Key != Key)
        Index = (Index + 1) & Mask;
    TSlot& Found = m_slots[Index];
    if (Found.Key == 0) {
        if (m_used.size() == MaxColours)
            return nullptr;
        Found.Key = Key;
        m_used.push_back(std::uint32_t(Index));
    }
    return &Found;
}

bool TGifWriter::CountColours(const QImage& Frame, QRect Area, const QImage* Before, int Shift)
{
    for (const std::uint32_t Index : m_used)
        m_slots[Index] = {};
    m_used.clear();
    const std::uint32_t Mask = ChannelMask(Shift);
    for (int Y = 0; Y < Area.height(); ++Y) {
        const std::uint32_t* Pixels = Line(Frame, Area, Y);
        const std::uint32_t* Old = Before ? Line(*Before, Area, Y) : nullptr;
        TSlot* Last = nullptr;
        for (int X = 0; X < Area.width(); ++X) {
            if ((Old && Pixels[X] == Old[X]) || Pixels[X] == 0)
                continue;
            const std::uint32_t Key = Pixels[X] & Mask;
            if (!Last || Last->Key != Key) {
                Last = Slot(Key);
                if (!Last)
                    return false;
            }
            ++Last->Value;
        }
    }
    return true;
}

TError TGifWriter::ChoosePalette(int Shift, std::uint64_t Changed, int MaxEntries,
                                 TPalette& Palette)
{
    // Each distinct colour once, so that the palette serves the rare edge colours as well as
    // the common ones; the common ones and white are kept exactly.
    const std::size_t Count = m_used.size();
    // A frame of transparent and unchanged pixels alone has no colour to choose.
    if (Count == 0)
        return {};
    std::vector<liq_color> Colours(Count);
    std::vector<liq_histogram_entry> Entries(Count);
    for (std::size_t I = 0; I < Count; ++I) {
        Colours[I] = ColourOf(m_slots[m_used[I]].Key, Shift);
        Entries[I] = {Colours[I], 1};
    }
    const TOneThreadTeam OneThread;
    if (const liq_error Code = liq_set_max_colors(m_quantiser, MaxEntries); Code != LIQ_OK)
        return QuantiserError(Code);
    TQuantiserPtr<liq_histogram> Histogram(liq_histogram_create(m_quantiser));
    if (!Histogram)
        return TError::OutOfMemory();
    for (std::size_t First = 0; First < Count; First += HistogramBatch) {
        const int Batch = int(std::min<std::size_t>(HistogramBatch, Count - First));
        if (const liq_error Code = liq_histogram_add_colors(Histogram.get(), m_quantiser,
                                                            Entries.data() + First, Batch, 0);
            Code != LIQ_OK)
            return QuantiserError(Code);
    }
    for (std::size_t I = 0; I < Count; ++I) {
        const TSlot& Colour = m_slots[m_used[I]];
        const bool White = Shift == 0 && Colour.Key == 0xFFFFFFFFU;
        if (!White && std::uint64_t(Colour.Value) * 100 < Changed * ExactPercent)
            continue;
        if (const liq_error Code = liq_histogram_add_fixed_color(Histogram.get(), Colours[I], 0);
            Code != LIQ_OK)
            return QuantiserError(Code);
    }
    liq_result* Quantised = nullptr;
    if (const liq_error Code = liq_histogram_quantize(Histogram.get(), m_quantiser, &Quantised);
        Code != LIQ_OK)
        return QuantiserError(Code);
    const TQuantiserPtr<liq_result> Result(Quantised);
    Histogram.reset();
    // Every colour to its nearest entry: the distinct colours remapped once, as an image of
    // one row, and the pixels looked up.
    if (const liq_error Code = liq_set_dithering_level(Result.get(), 0); Code != LIQ_OK)
        return QuantiserError(Code);
    const TQuantiserPtr<liq_image> Distinct(
        liq_image_create_rgba(m_quantiser, Colours.data(), int(Count), 1, 0));
    if (!Distinct)
        return TError::OutOfMemory();
    std::vector<unsigned char> Nearest(Count);
    if (const liq_error Code =
            liq_write_remapped_image(Result.get(), Distinct.get(), Nearest.data(), Nearest.size());
        Code != LIQ_OK)
        return QuantiserError(Code);
    const liq_palette* Chosen = liq_get_palette(Result.get());
    if (!Chosen || Chosen->count == 0 || Chosen->count > unsigned(MaxEntries))
        return {TError::TKind::Encoder,
                QCoreApplication::translate("TError", "libimagequant gave no usable palette.")};
    for (std::size_t I = 0; I < Count; ++I)
        m_slots[m_used[I]].Value = Nearest[I];
    for (unsigned I = 0; I < Chosen->count; ++I)
        Palette.Entries[I] = {Chosen->entries[I].r, Chosen->entries[I].g, Chosen->entries[I].b};
    Palette.Count = Chosen->count;
    return {};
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

    if (m_slots.empty()) {
        m_slots.resize(2 * std::size_t(MaxColours));
        m_used.reserve(MaxColours);
    }
    int Shift = 0;
    while (!CountColours(Rgb, Area, Before, Shift))
        ++Shift;
    std::uint64_t Changed = 0;
    for (const std::uint32_t Index : m_used)
        Changed += m_slots[Index].Value;
    // A transparent animation's frames always have the transparent entry: readers clear a
    // frame disposed of to the background to its transparent colour.
    const bool Transparent =
        m_transparent || Changed < std::uint64_t(Width) * std::uint64_t(Height);

    TPalette Palette;
    if (const TError Error =
            ChoosePalette(Shift, Changed, Transparent ? PaletteSize - 1 : PaletteSize, Palette))
        return Error;
    const auto Kept = GifByteType(Palette.Count);

    std::vector<GifByteType>& Indices = m_indices;
    Indices.resize(std::size_t(Width) * std::size_t(Height));
    const std::uint32_t Mask = ChannelMask(Shift);
    for (int Y = 0; Y < Height; ++Y) {
        const std::uint32_t* Pixels = Line(Rgb, Area, Y);
        const std::uint32_t* Old = Before ? Line(*Before, Area, Y) : nullptr;
        GifByteType* Out = Indices.data() + std::size_t(Y) * std::size_t(Width);
        const TSlot* Last = nullptr;
        for (int X = 0; X < Width; ++X) {
            if ((Old && Pixels[X] == Old[X]) || Pixels[X] == 0) {
                Out[X] = Kept;
                continue;
            }
            const std::uint32_t Key = Pixels[X] & Mask;
            if (!Last || Last->Key != Key)
                Last = Slot(Key); // counted above: found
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
