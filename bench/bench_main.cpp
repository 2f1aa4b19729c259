// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmarks paint with Qt, which needs an application object before any
// font or paint device is touched: Google Benchmark's own main has none.
#include "tapplication.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

int main(int Argc, char** Argv)
{
    // Offscreen unless the caller chose a platform (xcb under Xvfb, say).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    TApplication App(Argc, Argv);
    benchmark::Initialize(&Argc, Argv);
    if (benchmark::ReportUnrecognizedArguments(Argc, Argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
