// The chart's share of a frame: filling the series list and painting the chart into an
// image of the form's chart size. Painting and scene building are measured apart so a
// slowdown points at one stage.
#include "chart_scene.h"
#include "chart_test_support.h"
#include "tchart.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The charts the chart's tests draw: the form's settings, a bell of N red rows.
using chart_test::MakeChart;

void Fill(TChart& Chart, int N, int Amplitude)
{
    chart_test::FillBell(Chart, N, Amplitude);
}

QImage FrameImage()
{
    QImage Image(400, 250, QImage::Format_ARGB32_Premultiplied);
    Image.fill(Qt::white);
    return Image;
}

void Paint(TChart& Chart, QImage& Image)
{
    QPainter Painter(&Image);
    Painter.setRenderHint(QPainter::Antialiasing);
    Chart.Render(Painter, QRectF(0, 0, 400, 250));
}

// Painting a chart just filled with N series of N points: scene, series and blit. The
// filling itself is left out of the time.
void BM_Paint(benchmark::State& State)
{
    const auto Chart = MakeChart();
    QImage Image = FrameImage();
    Fill(*Chart, int(State.range(0)), 30);
    Paint(*Chart, Image); // static parts cached, as from the second frame of a run on
    int Amplitude = 0;
    for (auto _ : State) {
        State.PauseTiming();
        Fill(*Chart, int(State.range(0)), ++Amplitude % 30 + 1);
        State.ResumeTiming();
        Paint(*Chart, Image);
        benchmark::DoNotOptimize(Image.constBits());
    }
}
BENCHMARK(BM_Paint)->Arg(20)->Arg(100);

// Painting a chart whose data did not change (an exposed window): the cached frame.
void BM_Repaint(benchmark::State& State)
{
    const auto Chart = MakeChart();
    Fill(*Chart, int(State.range(0)), 30);
    QImage Image = FrameImage();
    Paint(*Chart, Image);
    for (auto _ : State) {
        Paint(*Chart, Image);
        benchmark::DoNotOptimize(Image.constBits());
    }
}
BENCHMARK(BM_Repaint)->Arg(100);

// Building the series' geometry alone (projection of every point), without painting.
void BM_SeriesScene(benchmark::State& State)
{
    const auto Chart = MakeChart();
    Fill(*Chart, int(State.range(0)), 30);
    const TChartSnapshot Snapshot = Chart->Snapshot();
    TStaticScene Static;
    BuildStaticScene(QRectF(0, 0, 400, 250), Snapshot.Font, Snapshot.Palette, QLocale::c(),
                     Snapshot.Settings, SummarizeData(Snapshot.Series), Static);
    TSeriesScene Series;
    for (auto _ : State) {
        BuildSeriesScene(Snapshot.Series, Static.Layout, Series);
        benchmark::DoNotOptimize(Series.BandCount);
    }
}
BENCHMARK(BM_SeriesScene)->Arg(100);

// Filling the list alone: clear, create and attach N series, append N * N values.
void BM_ChartFill(benchmark::State& State)
{
    const auto Chart = MakeChart();
    int Amplitude = 0;
    for (auto _ : State)
        Fill(*Chart, int(State.range(0)), ++Amplitude % 30 + 1);
}
BENCHMARK(BM_ChartFill)->Arg(20)->Arg(100);

// A whole frame as the run makes it, the chart's share: fill, then paint.
void BM_ChartFrame(benchmark::State& State)
{
    const auto Chart = MakeChart();
    QImage Image = FrameImage();
    int Amplitude = 0;
    for (auto _ : State) {
        Fill(*Chart, int(State.range(0)), ++Amplitude % 30 + 1);
        Paint(*Chart, Image);
        benchmark::DoNotOptimize(Image.constBits());
    }
}
BENCHMARK(BM_ChartFrame)->Arg(20)->Arg(100);

} // namespace
