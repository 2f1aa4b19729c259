#include "bell_animation.h"
#include "bench_ratios.h"
#include "chart_binding.h"
#include "chart_view_control.h"
#include "frame_pacer.h"
#include "process_usage.h"
#include "tchart.h"
#include "tform1.h"
#include "tspinedit.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <optional>

namespace {

// One frame as the run draws it, on the real form's chart with its stored settings,
// with the pending events replaced by painting the whole chart into an image: the
// figure is the frame's computing and painting, and nothing else. Turned: seen from the
// rotation, elevation and zoom in the arguments after N, instead of the stored view.
// Ratio: the device-pixel ratio of the image, as on a scaled screen; at 1.25 the chart's
// 250 rows are 312.5 device pixels, so the image is rounded up as a window's would be.
void RunFrames(benchmark::State& State, std::int32_t N, bool Turned, double Ratio)
{
    TForm1 Form;
    // A size typed during a run is used as typed: sizes beyond the control's maximum
    // are measured too.
    if (N > Form.SpinEdit1->MaxValue())
        Form.SpinEdit1->SetMaxValue(N);
    Form.SpinEdit1->SetValue(N);
    if (Turned) {
        Form.Chart1->SetRotation(int(State.range(1)));
        Form.Chart1->SetElevation(int(State.range(2)));
        Form.Chart1->SetZoom(int(State.range(3)));
    }
    TFramePacer Unpaced(nullptr);
    TChartBinding Binding(*Form.Chart1, *Form.SpinEdit1, Unpaced);
    TGrid Grid;
    const QSizeF Size = QSizeF(Form.Chart1->size()) * Ratio;
    QImage Image(int(std::ceil(Size.width())), int(std::ceil(Size.height())),
                 QImage::Format_ARGB32_Premultiplied);
    Image.setDevicePixelRatio(Ratio);
    std::int32_t A = 0;
    const auto Frame = [&] {
        A = A % FrameCount + 1;
        DrawFrame(Binding, Binding.ReadSize(), A, Grid);
        QPainter Painter(&Image);
        Painter.setRenderHint(QPainter::Antialiasing);
        Form.Chart1->Render(Painter, QRectF(Form.Chart1->rect()));
    };
    // The first frame of a size allocates the series, the grid and the scene; the other
    // twenty-nine frames of a run reuse them. At 2000 that first frame costs as much as
    // several others, and the few timed iterations would be mostly that.
    Frame();
    for (auto _ : State)
        Frame();
    State.SetItemsProcessed(State.iterations() * N * N);
}

void BM_Frame(benchmark::State& State)
{
    RunFrames(State, std::int32_t(State.range(0)), false, 1);
}
BENCHMARK(BM_Frame)->Arg(20)->Arg(100)->Arg(200)->Arg(500)->Arg(1000)->Arg(2000)->Unit(
    benchmark::kMicrosecond);

void BM_FrameTurned(benchmark::State& State)
{
    RunFrames(State, std::int32_t(State.range(0)), true, 1);
}
// Round the circle, from level to straight down, and zoomed in as far as it goes (the
// data then covers the whole plot area).
BENCHMARK(BM_FrameTurned)
    ->ArgNames({"N", "rotation", "elevation", "zoom"})
    ->Args({100, 300, 300, 100})
    ->Args({100, 90, 330, 100})
    ->Args({100, 180, 345, 100})
    ->Args({100, 240, 270, 100})
    ->Args({100, 345, 360, 100})
    ->Args({100, 345, 345, TViewLimits::MaxZoom})
    ->Args({100, 135, 300, TViewLimits::MaxZoom})
    ->Unit(benchmark::kMicrosecond);

// BM_Frame/100 at the scales desktops offer: BM_Frame/100/dpr:1.25 and so on.
const bool FrameAtRatios = [] {
    for (const double Ratio : bench::DeviceRatios)
        benchmark::RegisterBenchmark(
            bench::RatioName("BM_Frame/100", Ratio).c_str(),
            [Ratio](benchmark::State& State) { RunFrames(State, 100, false, Ratio); })
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

// Counts the chart's paints and times the first and the last of a run.
class TPaintCounter final : public QObject {
public:
    int Paints = 0;
    std::chrono::steady_clock::time_point First;
    std::chrono::steady_clock::time_point Last;

    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint) {
            Last = std::chrono::steady_clock::now();
            if (Paints++ == 0)
                First = Last;
        }
        return false;
    }
};

// A whole run in the shown window, as Start does it: thirty frames, each painted when the
// pending events are handled, paced to the display (range 1 = 1) or back to back. Under Xvfb
// (QT_QPA_PLATFORM=xcb) the frames go to a real X server. The wall time is the figure; the
// counters give per run the process's CPU time, its voluntary context switches and the time
// from the first paint to the last. Where the system counts no context switches for a process
// (Windows), the sleeps are left out and the label says so.
void BM_WindowRun(benchmark::State& State)
{
    const auto N = static_cast<std::int32_t>(State.range(0));
    const bool Paced = State.range(1) != 0;
    TForm1 Form;
    Form.SetPaced(Paced);
    Form.SpinEdit1->SetValue(N);
    Form.show();
    // Frames drawn before the window system shows the window are never painted.
    QDeadlineTimer Deadline(5000);
    while (!Form.windowHandle()->isExposed() && !Deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    TPaintCounter Counter;
    Form.Chart1->installEventFilter(&Counter);
    std::chrono::duration<double, std::milli> Cpu{};
    std::optional<long> Sleeps = 0;
    std::chrono::duration<double, std::milli> PaintSpan{};
    for (auto _ : State) {
        Counter.Paints = 0;
        const bench::TProcessUsage Before = bench::ProcessUsage();
        Form.Button2Click();
        const bench::TProcessUsage After = bench::ProcessUsage();
        Cpu += After.Cpu - Before.Cpu;
        if (Sleeps && Before.Sleeps && After.Sleeps)
            *Sleeps += *After.Sleeps - *Before.Sleeps;
        else
            Sleeps.reset();
        PaintSpan += Counter.Last - Counter.First;
        State.counters["chart_paints_per_run"] = Counter.Paints;
    }
    const auto Runs = static_cast<double>(State.iterations());
    State.counters["cpu_ms_per_run"] = Cpu.count() / Runs;
    if (Sleeps)
        State.counters["sleeps_per_run"] = static_cast<double>(*Sleeps) / Runs;
    else
        State.SetLabel("sleeps not counted on this system");
    State.counters["first_to_last_paint_ms"] = PaintSpan.count() / Runs;
}
BENCHMARK(BM_WindowRun)
    ->ArgNames({"N", "paced"})
    ->ArgsProduct({{20, 100}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
