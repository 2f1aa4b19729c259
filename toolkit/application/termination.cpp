// SPDX-License-Identifier: GPL-3.0-or-later
#include "termination.h"

#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <csignal>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// The first signal that came, 0 before any. Atomic rather than sig_atomic_t: the handler may run
// on any of the program's threads, and two signals may come at once.
std::atomic<int> Received{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handlers read it");

#ifdef Q_OS_UNIX
constexpr std::array<int, 3> Watched = {SIGINT, SIGTERM, SIGHUP};
std::array<struct sigaction, 3> Previous{};
std::array<bool, 3> Installed{};
// The first signal's own time limit comes as SIGALRM.
struct sigaction PreviousAlarm {};
bool AlarmInstalled = false;
// The handler's only way into the event loop: a byte down a pipe (async-signal-safe).
int Pipe[2] = {-1, -1};
void (*ForcedEndStep)() = nullptr;

// Ends the process at once by Signal, as if it had not been caught. Async-signal-safe.
[[noreturn]] void EndNow(int Signal)
{
    if (ForcedEndStep)
        ForcedEndStep();
    struct sigaction Default {};
    Default.sa_handler = SIG_DFL;
    sigemptyset(&Default.sa_mask);
    ::sigaction(Signal, &Default, nullptr);
    // Inside its own handler the signal is blocked: let it through.
    sigset_t Unblocked;
    sigemptyset(&Unblocked);
    sigaddset(&Unblocked, Signal);
    ::sigprocmask(SIG_UNBLOCK, &Unblocked, nullptr);
    ::raise(Signal);
    // This is not reached, since the signal's default ends the process; should it not, the status
    // is the shell's number for an end by Signal.
    ::_exit(128 + Signal);
}

void Note(int Signal)
{
    // A second signal means that the first could not be acted upon, and waiting longer is no use.
    // The first stays the one the program winds down for, or ends by once it has waited.
    int None = 0;
    if (!Received.compare_exchange_strong(None, Signal))
        EndNow(Signal);
    const char Byte = 1;
    (void)!::write(Pipe[1], &Byte, 1);
    if (AlarmInstalled)
        ::alarm(TTermination::GraceSeconds);
}

// The first signal has waited its time: the program ends by it.
void Overdue(int)
{
    EndNow(Received.load());
}
#endif

} // namespace

TTermination::TTermination(std::function<void()> OnRequest, void (*OnForcedEnd)())
    : m_onRequest(std::move(OnRequest))
{
#ifdef Q_OS_UNIX
    if (::pipe2(Pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // the signals keep their default: the program still ends on them
    ForcedEndStep = OnForcedEnd;
    m_notifier = new QSocketNotifier(Pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char Bytes[16];
        while (::read(Pipe[0], Bytes, sizeof Bytes) > 0) {
        }
        if (m_onRequest)
            m_onRequest();
    });
    struct sigaction Alarm {};
    Alarm.sa_handler = &Overdue;
    sigemptyset(&Alarm.sa_mask);
    AlarmInstalled = ::sigaction(SIGALRM, &Alarm, &PreviousAlarm) == 0;
    for (std::size_t I = 0; I < Watched.size(); ++I) {
        struct sigaction Action {};
        Action.sa_handler = &Note;
        sigemptyset(&Action.sa_mask);
        Action.sa_flags = SA_RESTART;
        if (::sigaction(Watched[I], nullptr, &Previous[I]) != 0 ||
            Previous[I].sa_handler == SIG_IGN)
            continue;
        Installed[I] = ::sigaction(Watched[I], &Action, nullptr) == 0;
    }
#else
    Q_UNUSED(OnForcedEnd);
#endif
}

TTermination::~TTermination()
{
#ifdef Q_OS_UNIX
    for (std::size_t I = 0; I < Watched.size(); ++I)
        if (std::exchange(Installed[I], false))
            ::sigaction(Watched[I], &Previous[I], nullptr);
    if (std::exchange(AlarmInstalled, false)) {
        ::alarm(0);
        ::sigaction(SIGALRM, &PreviousAlarm, nullptr);
    }
    ForcedEndStep = nullptr;
    delete m_notifier;
    m_notifier = nullptr;
    for (int& End : Pipe)
        if (End >= 0)
            ::close(std::exchange(End, -1));
#endif
}

bool TTermination::Requested()
{
    return Received.load() != 0;
}

void TTermination::EndAsSignalled() const
{
#ifdef Q_OS_UNIX
    const int Signal = Received.load();
    if (Signal == 0)
        return;
    struct sigaction Default {};
    Default.sa_handler = SIG_DFL;
    sigemptyset(&Default.sa_mask);
    ::sigaction(Signal, &Default, nullptr);
    ::raise(Signal);
#endif
}
