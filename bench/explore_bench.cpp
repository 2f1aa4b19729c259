// SPDX-License-Identifier: GPL-3.0-or-later
#include "tchart.h"
#include "tform1.h"
#include "tnotice.h"
#include "tspinedit.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

namespace {

// A data cursor's move as a user makes it, in the window after a run at size N: a key press
// sent to the focused chart, until the window's notice holds the new words. Nothing waits for
// a frame: the figure is the key's handling, the point's words, the notice and the request to
// paint the mark.
void BM_CursorMove(benchmark::State& State)
{
    TForm1 Form;
    Form.SetPaced(false);
    Form.SpinEdit1->SetValue(std::int32_t(State.range(0)));
    Form.show();
    Form.Button2Click();
    Form.Chart1->setFocus(Qt::OtherFocusReason);
    QKeyEvent Return(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(Form.Chart1, &Return);
    QCoreApplication::processEvents();
    bool Right = true;
    for (auto _ : State) {
        QKeyEvent Key(QEvent::KeyPress, Right ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
        QCoreApplication::sendEvent(Form.Chart1, &Key);
        benchmark::DoNotOptimize(Form.Notice()->FullText().constData());
        Right = !Right;
        State.PauseTiming();
        QCoreApplication::processEvents(); // the mark's paint, outside the figure
        State.ResumeTiming();
    }
    if (!Form.Notice()->FullText().startsWith(QStringLiteral("Series ")))
        State.SkipWithError("the notice did not follow the cursor");
}
BENCHMARK(BM_CursorMove)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
