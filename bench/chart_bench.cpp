// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's share of a frame: filling the series list and painting the chart into an
// image of the form's chart size. Painting and scene building are measured apart so a
// slowdown points at one stage.
#include "bench_ratios.h"
#include "chart_pick.h"
#include "chart_scene.h"
#include "chart_test_support.h"
#include "tchart.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The charts the chart's tests draw: the form's settings, a bell of N red rows.
using chart_test::MakeChart;

void Fill(TChart& Chart, int N, int Amplitude)
{
    chart_test::FillBell(Chart, N, Amplitude);
}

// The chart's 400 x 250 at a device-pixel ratio, rounded up to whole device pixels as a
// window's backing store is.
QImage FrameImage(double Ratio = 1)
{
    QImage Image(int(std::ceil(400 * Ratio)), int(std::ceil(250 * Ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    Image.setDevicePixelRatio(Ratio);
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
void PaintFreshChart(benchmark::State& State, int N, double Ratio)
{
    const auto Chart = MakeChart();
    QImage Image = FrameImage(Ratio);
    Fill(*Chart, N, 30);
    Paint(*Chart, Image); // static parts cached, as from the second frame of a run on
    int Amplitude = 0;
    for (auto _ : State) {
        State.PauseTiming();
        Fill(*Chart, N, ++Amplitude % 30 + 1);
        State.ResumeTiming();
        Paint(*Chart, Image);
        benchmark::DoNotOptimize(Image.constBits());
    }
}

void BM_Paint(benchmark::State& State)
{
    PaintFreshChart(State, int(State.range(0)), 1);
}
BENCHMARK(BM_Paint)->Arg(20)->Arg(100);

// BM_Paint/100 at the scales desktops offer: BM_Paint/100/dpr:1.25 and so on.
const bool PaintAtRatios = [] {
    for (const double Ratio : bench::DeviceRatios)
        benchmark::RegisterBenchmark(
            bench::RatioName("BM_Paint/100", Ratio).c_str(),
            [Ratio](benchmark::State& State) { PaintFreshChart(State, 100, Ratio); });
    return true;
}();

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
    const TDataSummary Data = SummarizeData(Snapshot.Series);
    TStaticScene Static;
    BuildStaticScene(QRectF(0, 0, 400, 250), Snapshot.Font, Snapshot.Palette, Snapshot.HighContrast,
                     QLocale::c(), Snapshot.Settings, Data, Static);
    TSeriesScene Series;
    for (auto _ : State) {
        BuildSeriesScene(Snapshot.Series, Data, Static.Layout, Static.Colours, Series);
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

// Finding the point under the pointer on the bands the last paint laid out, at pointer
// positions along the middle row, over the peak, beside the lines and on the title: what
// one mouse move over the chart costs.
void BM_PickPoint(benchmark::State& State)
{
    const int N = int(State.range(0));
    const auto Chart = MakeChart();
    Fill(*Chart, N, 30);
    const TChartSnapshot Snapshot = Chart->Snapshot();
    const chart_test::TScene Scene = chart_test::BuildScene(*Chart, QRectF(0, 0, 400, 250));
    const TChartLayout& Layout = Scene.Static.Layout;
    std::vector<QPointF> Pointers;
    for (int K = 0; K < N; K += 3) {
        const double Value = Snapshot.Series[std::size_t(N / 2)].Values[std::size_t(K)];
        const QPointF At = DrawnPoint(Layout, N, N / 2, K, Value);
        Pointers.push_back(At + QPointF(0.7, -1.3));
        Pointers.push_back(At + QPointF(0, 12)); // below the line, on nearer ones
    }
    Pointers.push_back(Layout.Title.center());
    std::size_t Next = 0;
    int Found = 0;
    for (auto _ : State) {
        const TPickedPoint Picked =
            PickPoint(Scene.Series, Layout, Snapshot.Series, Pointers[Next]);
        Found += Picked.Found() ? 1 : 0;
        benchmark::DoNotOptimize(Picked);
        Next = (Next + 1) % Pointers.size();
    }
    State.counters["found"] = benchmark::Counter(Found, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PickPoint)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
