// SPDX-License-Identifier: GPL-3.0-or-later
#include "gif_palette.h"

#include "gif_frame_changes.h"

#include <QCoreApplication>

#include <libimagequant.h>

#if __has_include(<dlfcn.h>)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cstddef>
#include <memory>

namespace {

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
// The table's size in bits, at most: twice MaxColours slots keep the probes short. It starts
// at the least and doubles whenever it is half full: a chart's frame has some hundreds to
// thousands of colours, and the whole table, 512 KiB, was a fifth of what a size-100 GIF's
// export held on the heap.
constexpr int MostSlotBits = 16;
constexpr int LeastSlotBits = 12;
static_assert(std::size_t(1) << MostSlotBits == 2 * TGifPalette::MaxColours);
// At 5 bits a channel every frame fits.
static_assert(TGifPalette::MaxColours >= 1U << 15);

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

// The colour a key stands for: itself, or the middle of the values its dropped bits cover.
liq_color ColourOf(std::uint32_t Key, int Shift)
{
    const int Half = Shift > 0 ? 1 << (Shift - 1) : 0;
    return {static_cast<unsigned char>(qRed(Key) | Half),
            static_cast<unsigned char>(qGreen(Key) | Half),
            static_cast<unsigned char>(qBlue(Key) | Half), 255};
}

} // namespace

std::uint32_t ChannelMask(int Shift)
{
    const std::uint32_t Channel = (0xFFU << Shift) & 0xFFU;
    return 0xFF000000U | Channel << 16 | Channel << 8 | Channel;
}

TGifPalette::~TGifPalette()
{
    if (m_quantiser)
        liq_attr_destroy(m_quantiser);
}

TError TGifPalette::Start()
{
    if (m_quantiser)
        return {};
    m_quantiser = liq_attr_create();
    if (!m_quantiser)
        return TError::OutOfMemory();
    if (const liq_error Code = liq_set_speed(m_quantiser, QuantiserSpeed); Code != LIQ_OK)
        return QuantiserError(Code);
    return {};
}

std::uint64_t TGifPalette::Counted() const
{
    std::uint64_t Changed = 0;
    for (const std::uint32_t Index : m_used)
        Changed += m_slots[Index].Value;
    return Changed;
}

std::size_t TGifPalette::FreeSlot(std::uint32_t Key) const
{
    const std::size_t Mask = m_slots.size() - 1;
    std::size_t Index = (Key * 0x9E3779B1U) >> (32 - m_slotBits);
    while (m_slots[Index].Key != 0 && m_slots[Index].Key != Key)
        Index = (Index + 1) & Mask;
    return Index;
}

void TGifPalette::Grow()
{
    std::vector<TSlot> Old(std::size_t(1) << (m_slotBits + 1));
    Old.swap(m_slots);
    ++m_slotBits;
    // Each key moves to its place in the larger table, in the order it came: the order the
    // colours are handed over in stays as it was.
    for (std::uint32_t& Index : m_used) {
        const std::size_t Moved = FreeSlot(Old[Index].Key);
        m_slots[Moved] = Old[Index];
        Index = std::uint32_t(Moved);
    }
}

TGifPalette::TSlot* TGifPalette::Slot(std::uint32_t Key)
{
    std::size_t Index = FreeSlot(Key);
    if (m_slots[Index].Key == 0) {
        if (m_used.size() == MaxColours)
            return nullptr;
        if (2 * (m_used.size() + 1) > m_slots.size()) {
            Grow();
            Index = FreeSlot(Key);
        }
        m_slots[Index].Key = Key;
        m_used.push_back(std::uint32_t(Index));
    }
    return &m_slots[Index];
}

bool TGifPalette::CountColours(const QImage& Frame, QRect Area, const QImage* Before, int Shift)
{
    if (m_slots.empty()) {
        m_slotBits = LeastSlotBits;
        m_slots.resize(std::size_t(1) << m_slotBits);
    }
    for (const std::uint32_t Index : m_used)
        m_slots[Index] = {};
    m_used.clear();
    const std::uint32_t Mask = ChannelMask(Shift);
    for (int Y = 0; Y < Area.height(); ++Y) {
        const std::uint32_t* Pixels = AreaRow(Frame, Area, Y);
        const std::uint32_t* Old = Before ? AreaRow(*Before, Area, Y) : nullptr;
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

TError TGifPalette::ChoosePalette(int Shift, std::uint64_t Changed, int MaxEntries,
                                  TEntries& Palette)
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
