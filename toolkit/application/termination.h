// SPDX-License-Identifier: GPL-3.0-or-later
// Ending on SIGINT, SIGTERM or SIGHUP as a close does, not in the middle of a write: while a
// TTermination lives, those signals are noted, and the program winds down where it is safe to.
// An export in progress is cancelled, so its file is left as it was; the windows close, a run
// first drawing to its end as on any close. When all is put away, EndAsSignalled ends the
// process with the signal, so whoever sent it sees it end that way. A signal the program was
// started with ignored (a background job's SIGINT) stays ignored.
//
// When the program cannot act on the first signal (it waits for a reader, a stopped terminal,
// work that never comes back), a second one, of any of the three, ends it at once, as a second
// Ctrl+C ends command-line tools; so does the first one by itself once it has waited
// GraceSeconds, as when timeout(1) sends its only SIGTERM. That end runs OnForcedEnd first
// (which removes what an unfinished write left, RemoveUnfinishedFile), then ends the process
// by that signal: nothing else is put away, and a target being replaced is left as it was.
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

class TTermination final : public QObject {
public:
    // How long the first signal waits to be acted upon before it ends the program by itself.
    static constexpr unsigned GraceSeconds = 3;

    // OnRequest runs in the event loop once a signal has come: it puts the program away.
    // OnForcedEnd, when given, runs inside a signal handler before a forced end: it must be
    // async-signal-safe.
    explicit TTermination(std::function<void()> OnRequest, void (*OnForcedEnd)() = nullptr);
    ~TTermination() override;
    TTermination(const TTermination&) = delete;
    TTermination& operator=(const TTermination&) = delete;

    // Whether a signal has come: long work without an event loop asks this.
    [[nodiscard]] static bool Requested();
    // When a signal has come, ends the process with it; otherwise returns.
    void EndAsSignalled() const;

private:
    std::function<void()> m_onRequest;
    QSocketNotifier* m_notifier = nullptr;
};
