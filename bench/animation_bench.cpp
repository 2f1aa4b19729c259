// SPDX-License-Identifier: GPL-3.0-or-later
#include "animation_export.h"
#include "tchart.h"
#include "tform1.h"

#include <QBuffer>
#include <QByteArray>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// The whole export of a run's thirty frames, as Save animation… and --save-animation do it,
// into memory: the export's model taking the form's settings and look, the thirty frames computed,
// drawn and encoded, and the file assembled. The bytes written are reported as the file's size.
void BM_SaveAnimation(benchmark::State& State, TFileFormat Format)
{
    TForm1 Form;
    const auto Size = std::int32_t(State.range(0));
    QByteArray File;
    for (auto _ : State) {
        File.clear();
        QBuffer Device(&File);
        Device.open(QIODevice::WriteOnly);
        TAnimationExport Export(Form.Chart1->Model(), Form.Chart1->Export().Target());
        if (const TError Error = Export.Write(Device, Format, Size, {})) {
            State.SkipWithError(Error.Reason().toUtf8().constData());
            break;
        }
        benchmark::DoNotOptimize(File.data());
    }
    State.counters["file_bytes"] = double(File.size());
}
BENCHMARK_CAPTURE(BM_SaveAnimation, Gif, TFileFormat::Gif)
    ->Arg(20)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveAnimation, WebP, TFileFormat::WebP)
    ->Arg(20)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveAnimation, Mp4, TFileFormat::Mp4)
    ->Arg(20)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveAnimation, WebM, TFileFormat::WebM)
    ->Arg(20)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond);

} // namespace
