// SPDX-License-Identifier: GPL-3.0-or-later
#include "termination.h"

#include <QSocketNotifier>

#include <array>
#include <csignal>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Set by the signal handler and read by ordinary code, hence volatile sig_atomic_t. It is not
// reset, and when several signals come it holds the latest.
volatile std::sig_atomic_t Received = 0;

#ifdef Q_OS_UNIX
constexpr std::array<int, 3> Watched = {SIGINT, SIGTERM, SIGHUP};
// These belong to the process, not to an object, because a signal handler gets no object pointer.
// So only one TTermination may live at a time.
std::array<struct sigaction, 3> Previous{};
std::array<bool, 3> Installed{};
// The handler's only way into the event loop: a byte down a pipe (async-signal-safe).
int Pipe[2] = {-1, -1};

void Note(int Signal)
{
    // Stored before the byte is sent, so the signal is already known when the notifier wakes.
    Received = Signal;
    const char Byte = 1;
    (void)!::write(Pipe[1], &Byte, 1);
}
#endif

} // namespace

TTermination::TTermination(std::function<void()> OnRequest) : m_onRequest(std::move(OnRequest))
{
#ifdef Q_OS_UNIX
    // Non-blocking at both ends: the handler cannot hang on a full pipe, and the draining loop
    // below ends once the pipe is empty.
    if (::pipe2(Pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // the signals keep their default: the program still ends on them
    m_notifier = new QSocketNotifier(Pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char Bytes[16];
        // Emptied before the request runs, so signals that came together make one call: three
        // waiting bytes are taken by one read.
        while (::read(Pipe[0], Bytes, sizeof Bytes) > 0) {
        }
        if (m_onRequest)
            m_onRequest();
    });
    for (std::size_t I = 0; I < Watched.size(); ++I) {
        struct sigaction Action {};
        Action.sa_handler = &Note;
        sigemptyset(&Action.sa_mask);
        Action.sa_flags = SA_RESTART;
        // The null action only reads the current handling. A skipped signal keeps Installed false,
        // so the destructor leaves it alone too.
        if (::sigaction(Watched[I], nullptr, &Previous[I]) != 0 ||
            Previous[I].sa_handler == SIG_IGN)
            continue;
        Installed[I] = ::sigaction(Watched[I], &Action, nullptr) == 0;
    }
#endif
}

TTermination::~TTermination()
{
#ifdef Q_OS_UNIX
    // The handlers go first, then the notifier, then the pipe: otherwise a late signal would write
    // to a closed descriptor, or the notifier would watch one.
    for (std::size_t I = 0; I < Watched.size(); ++I)
        if (std::exchange(Installed[I], false))
            ::sigaction(Watched[I], &Previous[I], nullptr);
    delete m_notifier;
    m_notifier = nullptr;
    for (int& End : Pipe)
        if (End >= 0)
            ::close(std::exchange(End, -1));
#endif
}

bool TTermination::Requested()
{
    return Received != 0;
}

void TTermination::EndAsSignalled() const
{
#ifdef Q_OS_UNIX
    const int Signal = Received;
    if (Signal == 0)
        return;
    // The default handling is put back before raising, or the signal would merely be noted again
    // if Note were still installed.
    struct sigaction Default {};
    Default.sa_handler = SIG_DFL;
    sigemptyset(&Default.sa_mask);
    ::sigaction(Signal, &Default, nullptr);
    ::raise(Signal);
#endif
}
