// SPDX-License-Identifier: GPL-3.0-or-later
// The threads Qt draws with. Qt's raster engine (large fills and strokes), its image
// conversions and its smooth scaling cut a large job into pieces, hand them to
// QThreadPool::globalInstance() and wait until every piece has run. A thread that cannot be
// created (no address space left for its stack, a full process table) only earns a warning
// from QThread::start, and the piece handed to it never runs: the caller waits forever, on
// screen and in every export, and so does the pool's destructor at exit.
//
// So the pool's threads are made once, at start, before any work needs them, each only after
// a thread of the same size was seen to start, and kept for the life of the process: the pool
// never has to make one again, so no later shortage of memory or threads can leave a piece
// without a thread. Their stacks are small, and they are counted as memory in use from the
// start, so that every later question of how much memory is left sees them.
//
// Files of this folder:
//   worker_threads  PrepareWorkerThreads and what it found.
#pragma once

struct TWorkerThreads {
    // Threads of the pool that run and wait for work: at most eight, at most the cores the
    // process may use. With none, Qt cannot draw a large picture without waiting for ever, so
    // nothing may be drawn.
    int Started = 0;
    // Whether the system refused a thread to the pool itself, after it had just started one of
    // the same size for the probe. The pool counts that thread as busy for ever, and its
    // destructor, which the application object's runs, would wait for it: the program must end
    // without destroying the application then.
    bool Lost = false;
};

// Makes the global thread pool's threads and keeps them, once per process; later calls answer
// what the first found. Call it once the application object exists and before anything is
// drawn.
const TWorkerThreads& PrepareWorkerThreads();

// The stack each worker thread gets: the raster engine's pieces keep their buffers on it, a
// few tens of kilobytes.
inline constexpr unsigned WorkerStackBytes = 512u << 10;
