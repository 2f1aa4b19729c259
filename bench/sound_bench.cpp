// SPDX-License-Identifier: GPL-3.0-or-later
#include "sonification.h"
#include "wav_file.h"

#include <QBuffer>
#include <QByteArray>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// A row of the bell at the end of a run, as the data cursor hands it over.
std::vector<double> BellRow(std::size_t Count)
{
    std::vector<double> Values;
    const double Middle = double(Count - 1) / 2;
    for (std::size_t I = 0; I < Count; ++I)
        Values.push_back(11.97 * std::exp(-(I - Middle) * (I - Middle) / 100));
    return Values;
}

// What S costs before the first sample plays: the whole 2.5 s of a series, computed.
void BM_SonifySeries(benchmark::State& State)
{
    const std::vector<double> Values = BellRow(std::size_t(State.range(0)));
    for (auto _ : State) {
        std::vector<float> Samples = SonifySeries(Values, {0, 20});
        benchmark::DoNotOptimize(Samples.data());
    }
}
BENCHMARK(BM_SonifySeries)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

// --save-sound after the samples: the WAV file encoded, into memory.
void BM_WriteWav(benchmark::State& State)
{
    const std::vector<float> Samples = SonifySeries(BellRow(100), {0, 20});
    QByteArray File;
    for (auto _ : State) {
        File.clear();
        QBuffer Device(&File);
        Device.open(QIODevice::WriteOnly);
        if (const TError Error = WriteWav(Device, Samples)) {
            State.SkipWithError(Error.Reason().toUtf8().constData());
            break;
        }
        benchmark::DoNotOptimize(File.data());
    }
    State.counters["file_bytes"] = double(File.size());
}
BENCHMARK(BM_WriteWav)->Unit(benchmark::kMillisecond);

} // namespace
