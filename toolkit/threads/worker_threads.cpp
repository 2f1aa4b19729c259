// SPDX-License-Identifier: GPL-3.0-or-later
#include "worker_threads.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QtGlobal>

#include <algorithm>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// The raster engine cuts a fill into at most eight pieces (up to 512 spans, 64 a piece), so a
// ninth thread would only wait; image conversions cut finer, but eight keep them busy too.
constexpr int MostWorkers = 8;

constexpr int ArrivalBoundMs = 10000;

// glibc gives each thread that allocates an arena of its own, 64 MiB of address space
// reserved. The worker threads allocate only when they start (Qt's event dispatcher), yet under
// an address-space limit eight arenas would leave the program's own work 512 MiB less than a
// machine of one core leaves it. One arena for every thread costs nothing here: the program
// allocates on its GUI thread.
void ShareOneMallocArena()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

QtMessageHandler PassedOn = nullptr;
// Qt's warnings that a thread would not start, on the thread that prepares the pool.
thread_local int RefusedThreads = 0;

// A thread that would not start is what the warm-up asks about; Qt's warning of it would say no
// more than the program's own line does. QThread::start warns before it returns, so a count
// taken around one start tells whether that start was refused.
void CountThreadCreationWarning(QtMsgType Type, const QMessageLogContext& Context,
                                const QString& Message)
{
    if (Message.startsWith(QLatin1StringView("QThread::start: Thread creation error"))) {
        ++RefusedThreads;
        return;
    }
    if (PassedOn)
        PassedOn(Type, Context, Message);
    else
        qt_message_output(Type, Context, Message);
}

// Whether a thread with the workers' stack starts now: one is started and joined. QThread::start
// only warns when the system refuses; a refused thread neither runs nor has finished.
bool ThreadStarts()
{
    const std::unique_ptr<QThread> Probe(QThread::create([] {}));
    Probe->setStackSize(WorkerStackBytes);
    Probe->start();
    const bool Started = Probe->isRunning() || Probe->isFinished();
    if (Started)
        Probe->wait();
    return Started;
}

// The warm-up tasks themselves hold this, so that a task still inside acquire() when the warm-up
// returns touches nothing that has gone.
struct TWarmUp {
    QSemaphore Arrived;
    QSemaphore Released;
};

TWorkerThreads Prepare()
{
    ShareOneMallocArena();
    QThreadPool& Pool = *QThreadPool::globalInstance();
    Pool.setStackSize(WorkerStackBytes);
    // A thread that expired would be started again when work comes, and could fail then.
    Pool.setExpiryTimeout(-1);
    const int Wanted = std::clamp(QThread::idealThreadCount(), 1, MostWorkers);
    Pool.setMaxThreadCount(Wanted);

    PassedOn = qInstallMessageHandler(&CountThreadCreationWarning);
    const auto WarmUp = std::make_shared<TWarmUp>();
    TWorkerThreads Found;
    // Every task waits until all have arrived, so each holds a thread of its own and the pool
    // makes a new one for the next. A thread is asked of the pool only after one of the same
    // size was seen to start: a thread the pool failed to make would count as busy for ever,
    // and the pool would wait for it at exit.
    while (Found.Started < Wanted && ThreadStarts()) {
        const int Refused = RefusedThreads;
        Pool.start([WarmUp] {
            WarmUp->Arrived.release();
            WarmUp->Released.acquire();
        });
        if (RefusedThreads != Refused) {
            Found.Lost = true;
            break;
        }
        ++Found.Started;
    }
    // Every started thread runs its task within microseconds; the bound is for a machine that
    // swaps, so that the warm-up ends whatever happens.
    if (!WarmUp->Arrived.tryAcquire(Found.Started, ArrivalBoundMs)) {
        Found.Started = WarmUp->Arrived.available();
        Found.Lost = true;
    }
    WarmUp->Released.release(Wanted);
    qInstallMessageHandler(PassedOn);

    // As many threads as the pool holds, the lost one too, which counts as busy: the pool then
    // never makes another.
    Pool.setMaxThreadCount(Found.Started + (Found.Lost ? 1 : 0));
    return Found;
}

} // namespace

const TWorkerThreads& PrepareWorkerThreads()
{
    static const TWorkerThreads Found = Prepare();
    return Found;
}
