#include "bell_animation.h"
#include "chart_binding.h"
#include "chart_view_control.h"
#include "tchart.h"
#include "tform1.h"
#include "tspinedit.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QWindow>

#include <benchmark/benchmark.h>

namespace {

// One frame as the run draws it, on the real form's chart with its stored settings,
// with the pending events replaced by painting the whole chart into an image: the
// figure is the frame's computing and painting, and nothing else. Turned: seen from the
// rotation, elevation and zoom in the arguments after N, instead of the stored view.
void RunFrames(benchmark::State& State, bool Turned)
{
    const auto N = static_cast<std::int32_t>(State.range(0));
    TForm1 Form;
    Form.SpinEdit1->SetValue(N);
    if (Turned) {
        Form.Chart1->SetRotation(int(State.range(1)));
        Form.Chart1->SetElevation(int(State.range(2)));
        Form.Chart1->SetZoom(int(State.range(3)));
    }
    TChartBinding Binding(*Form.Chart1, *Form.SpinEdit1);
    TGrid Grid;
    QImage Image(Form.Chart1->size(), QImage::Format_ARGB32_Premultiplied);
    Image.setDevicePixelRatio(1);
    std::int32_t A = 0;
    for (auto _ : State) {
        A = A % FrameCount + 1;
        DrawFrame(Binding, Binding.ReadSize(), A, Grid);
        QPainter Painter(&Image);
        Painter.setRenderHint(QPainter::Antialiasing);
        Form.Chart1->Render(Painter, QRectF(Image.rect()));
    }
    State.SetItemsProcessed(State.iterations() * N * N);
}

void BM_Frame(benchmark::State& State)
{
    RunFrames(State, false);
}
BENCHMARK(BM_Frame)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_FrameTurned(benchmark::State& State)
{
    RunFrames(State, true);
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

// Counts the chart's paints, to show that every frame of a run reaches the window.
class TPaintCounter final : public QObject {
public:
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* Event) override
    {
        if (Event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

// A whole run in the shown window, as Start does it: thirty frames, each painted
// when the pending events are handled. Under Xvfb (QT_QPA_PLATFORM=xcb) the frames
// go to a real X server.
void BM_WindowRun(benchmark::State& State)
{
    const auto N = static_cast<std::int32_t>(State.range(0));
    TForm1 Form;
    Form.SpinEdit1->SetValue(N);
    Form.show();
    // Frames drawn before the window system shows the window are never painted.
    QDeadlineTimer Deadline(5000);
    while (!Form.windowHandle()->isExposed() && !Deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    TPaintCounter Counter;
    Form.Chart1->installEventFilter(&Counter);
    for (auto _ : State)
        Form.Button2Click();
    State.counters["chart_paints_per_run"] =
        benchmark::Counter(Counter.Paints, benchmark::Counter::kAvgIterations);
    // Shown as the wall time one frame took on average.
    State.counters["per_frame"] =
        benchmark::Counter(double(State.iterations()) * FrameCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WindowRun)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
