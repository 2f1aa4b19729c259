// SPDX-License-Identifier: GPL-3.0-or-later
#include "bell_animation.h"
#include "bench_ratios.h"
#include "chart_view_control.h"
#include "frame_pacer.h"
#include "process_usage.h"
#include "tchart.h"
#include "tform1.h"
#include "tspinedit.h"
#include "window_binding.h"

#include <QColor>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRectF>
#include <QScreen>
#include <QSizeF>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>

namespace {

// One frame as the run draws it, on the real form's chart with its stored settings,
// with the pending events replaced by painting the whole chart into an image: the
// figure is the frame's computing and painting, and nothing else. Turned: seen from the
// rotation, elevation and zoom in the arguments after N, instead of the stored view.
// Ratio: the device-pixel ratio of the image, as on a scaled screen; at 1.25 the chart's
// 250 rows are 312.5 device pixels, so the image is rounded up as a window's would be.
// Zoom: the window's zoom in percent, the chart drawn that much larger as its paint draws it.
// Look, if any, sets the chart's depth or colours as a user would.
void RunFrames(benchmark::State& State, std::int32_t N, bool Turned, double Ratio, int Zoom = 100,
               void (*Look)(TChart&) = nullptr)
{
    TForm1 Form;
    if (Look)
        Look(*Form.Chart1);
    // As the window's zoom sets the chart up, whatever room the screen has.
    const double Scale = Zoom / 100.0;
    Form.Chart1->resize((QSizeF(Form.Chart1->size()) * Scale).toSize());
    Form.Chart1->SetScale(Scale);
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
    TWindowBinding Binding(*Form.Chart1, *Form.SpinEdit1, Unpaced);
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
        if (Scale != 1)
            Painter.scale(Scale, Scale);
        Form.Chart1->Render(Painter, Form.Chart1->ChartArea());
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
    ->Args({100, 345, 345, TView3DSettings::MaxZoom})
    ->Args({100, 135, 300, TView3DSettings::MaxZoom})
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

// BM_Frame/100 in the window zoomed: BM_Frame/100/zoom:150 and zoom:200, as the screen draws
// them (the same pixels as a device-pixel ratio of 1.5 and 2).
const bool FrameAtZooms = [] {
    for (const int Zoom : {150, 200})
        benchmark::RegisterBenchmark(
            ("BM_Frame/100/zoom:" + std::to_string(Zoom)).c_str(),
            [Zoom](benchmark::State& State) { RunFrames(State, 100, false, 1, Zoom); })
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

// BM_Frame/100 in the looks a user chooses: the deepest box (a band and a face between lines
// for every series), the colours by height (a colour for every segment) and high contrast
// (lines twice as wide).
const bool FrameInLooks = [] {
    const struct {
        const char* Name;
        void (*Look)(TChart&);
    } Looks[] = {
        {"BM_Frame/100/depth:100",
         [](TChart& Chart) { Chart.SetChart3DPercent(TView3DSettings::MaxDepth); }},
        {"BM_Frame/100/colours:height",
         [](TChart& Chart) { Chart.SetColours(TColourLook::Height); }},
        {"BM_Frame/100/colours:contrast",
         [](TChart& Chart) { Chart.SetColours(TColourLook::HighContrast); }},
    };
    for (const auto& Look : Looks)
        benchmark::RegisterBenchmark(Look.Name, [Set = Look.Look](benchmark::State& State) {
            RunFrames(State, 100, false, 1, 100, Set);
        })->Unit(benchmark::kMicrosecond);
    return true;
}();

// Frames drawn before the window system shows the window are never painted: a run starts
// once it is on screen (or after five seconds, where it never will be).
void ShowAndWaitUntilExposed(QWidget& Window)
{
    Window.show();
    QDeadlineTimer Deadline(5000);
    while (!Window.windowHandle()->isExposed() && !Deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Counts the chart's paints and times the first and the last of a run.
class TPaintSpan final : public QObject {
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

// The process's usage summed over a benchmark's runs and reported per run. Sleeps are left
// out, with a word in the label, where the system does not count them.
class TUsageTotal {
public:
    void Add(const bench::TProcessUsage& Before, const bench::TProcessUsage& After)
    {
        m_cpu += After.Cpu - Before.Cpu;
        m_sleepsCounted = m_sleepsCounted && Before.Sleeps && After.Sleeps;
        if (m_sleepsCounted)
            m_sleeps += *After.Sleeps - *Before.Sleeps;
    }

    void Report(benchmark::State& State) const
    {
        const auto Runs = static_cast<double>(State.iterations());
        State.counters["cpu_ms_per_run"] = m_cpu.count() / Runs;
        if (m_sleepsCounted)
            State.counters["sleeps_per_run"] = static_cast<double>(m_sleeps) / Runs;
        else
            State.SetLabel("sleeps not counted on this system");
    }

private:
    std::chrono::duration<double, std::milli> m_cpu{};
    long m_sleeps = 0;
    bool m_sleepsCounted = true;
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
    ShowAndWaitUntilExposed(Form);
    TPaintSpan Counter;
    Form.Chart1->installEventFilter(&Counter);
    TUsageTotal Used;
    std::chrono::duration<double, std::milli> PaintSpan{};
    for (auto _ : State) {
        Counter.Paints = 0;
        const bench::TProcessUsage Before = bench::ProcessUsage();
        Form.Button2Click();
        Used.Add(Before, bench::ProcessUsage());
        PaintSpan += Counter.Last - Counter.First;
        State.counters["chart_paints_per_run"] = Counter.Paints;
    }
    Used.Report(State);
    State.counters["first_to_last_paint_ms"] =
        PaintSpan.count() / static_cast<double>(State.iterations());
}
BENCHMARK(BM_WindowRun)
    ->ArgNames({"N", "paced"})
    ->ArgsProduct({{20, 100}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The yardstick for what pacing costs: a minimal Qt window of the chart's size that paints
// thirty frames one refresh apart with a plain timer, or back to back (range 0 = 0), each
// frame a fill of another colour. Measured as BM_WindowRun is, so the extra CPU and sleeps of
// a paced run over an unpaced one can be set beside ours.
class TMinimalWindow final : public QWidget {
public:
    int Paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter Painter(this);
        Painter.fillRect(rect(), QColor::fromHsv(Paints * 12 % 360, 255, 255));
        ++Paints;
    }
};

void BM_MinimalWindowRun(benchmark::State& State)
{
    const bool Paced = State.range(0) != 0;
    TMinimalWindow Window;
    Window.resize(400, 250);
    ShowAndWaitUntilExposed(Window);
    const auto Interval = std::chrono::round<std::chrono::milliseconds>(
        RefreshIntervalOf(Window.screen()->refreshRate()));
    QTimer Timer;
    Timer.setTimerType(Qt::PreciseTimer);
    Timer.setInterval(Interval);
    QEventLoop Loop;
    QObject::connect(&Timer, &QTimer::timeout, &Window, [&] {
        Window.update();
        if (Window.Paints + 1 >= FrameCount) {
            Timer.stop();
            Loop.quit();
        }
    });
    TUsageTotal Used;
    for (auto _ : State) {
        const bench::TProcessUsage Before = bench::ProcessUsage();
        Window.Paints = 0;
        if (Paced) {
            Window.update();
            Timer.start();
            Loop.exec();
        } else {
            for (std::int32_t Frame = 0; Frame < FrameCount; ++Frame)
                Window.repaint();
        }
        // The last frame's paint.
        QCoreApplication::processEvents();
        Used.Add(Before, bench::ProcessUsage());
        State.counters["paints_per_run"] = Window.Paints;
    }
    Used.Report(State);
}
BENCHMARK(BM_MinimalWindowRun)
    ->ArgName("paced")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
