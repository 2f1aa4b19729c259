// SPDX-License-Identifier: GPL-3.0-or-later
// How long the program takes to show itself, for bench/startup_time.py: with GAUSSBELL_TRACE_START
// set, the end of the first paint of a widget is told on the error output as
// "gaussbell: first paint at <ns> ns, <n> shared libraries": the monotonic clock's reading
// (CLOCK_MONOTONIC, which the measuring script reads before it starts the program) and the
// shared libraries the process has mapped by then. Without it nothing is watched.
#pragma once

class QWidget;

// Watches Widget's first paint when GAUSSBELL_TRACE_START is set.
void TraceFirstPaint(QWidget& Widget);
