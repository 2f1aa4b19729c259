// SPDX-License-Identifier: GPL-3.0-or-later
// The memory check's estimate of a frame against what drawing one really takes: the chart's
// series and their drawing data, and the grid, measured on the heap.
#include "frame_memory.h"
#include "frame_pacer.h"
#include "sanitizers.h"
#include "tchart.h"
#include "tspinedit.h"
#include "window_binding.h"

#include <QImage>
#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

#if defined(__GLIBC__)
// Bytes in use on the heap, small blocks and those mapped on their own, overhead included.
[[nodiscard]] std::int64_t HeapInUse()
{
    const struct mallinfo2 Info = mallinfo2();
    return static_cast<std::int64_t>(Info.uordblks + Info.hblkhd);
}
#endif

// Draws a frame of size N through the binding and paints it, so the chart has built what it
// draws from: into pixels, which leaves out the backs of bands too thin to show a face, and
// then as a vector picture, drawn with QPainter, which makes them as a pick or a saved SVG or
// PDF does. The frame then holds the most it can.
void DrawAndPaint(TChart& Chart, TWindowBinding& Binding, TGrid& Grid, std::int32_t N)
{
    DrawFrame(Binding, N, 1, Grid);
    QImage Image(Chart.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter Painter(&Image);
    Chart.Render(Painter, QRectF(Image.rect()));
    QPicture Vector;
    QPainter VectorPainter(&Vector);
    Chart.Render(VectorPainter, QRectF(Image.rect()));
}

TEST(StorageCost, CoversWhatAFrameTakesWithoutRefusingFramesThatFit)
{
#if !defined(__GLIBC__)
    GTEST_SKIP() << "the heap is measured with glibc's mallinfo2";
#else
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer's allocator keeps its own books";
    for (const std::int32_t N : {100, 300, 1000}) {
        SCOPED_TRACE(N);
        TChart Chart;
        Chart.resize(800, 600);
        TSpinEdit SizeControl;
        TFramePacer Unpaced(nullptr);
        TWindowBinding Binding(Chart, SizeControl, Unpaced);
        TGrid Grid;
        // A small frame first: fonts, caches and the chart's fixed parts are then in place,
        // and what follows is what the larger frame adds.
        DrawAndPaint(Chart, Binding, Grid, 2);
        const std::int64_t Before = HeapInUse();
        DrawAndPaint(Chart, Binding, Grid, N);
        const long double Measured = static_cast<long double>(HeapInUse() - Before);
        const long double Estimated =
            FrameBytes(N, Binding.StorageCost()) - FrameBytes(2, Binding.StorageCost());
        RecordProperty("measured_bytes_" + std::to_string(N),
                       std::to_string(std::int64_t(Measured)));
        // Below what is really taken, the check would admit frames that cannot be held; far
        // above it, refuse frames that fit. Vectors grow by doubling, so the estimate keeps
        // room for the worst case, twice the present.
        EXPECT_GE(Estimated, Measured) << "estimate " << double(Estimated) << " bytes";
        EXPECT_LE(Estimated, 2.5L * Measured) << "estimate " << double(Estimated) << " bytes";
    }
#endif
}

} // namespace
