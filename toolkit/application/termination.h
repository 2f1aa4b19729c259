// SPDX-License-Identifier: GPL-3.0-or-later
// Ending on SIGINT, SIGTERM or SIGHUP as a close does, not in the middle of a write: while a
// TTermination lives, those signals are noted, and the program winds down where it is safe to.
// An export in progress is cancelled, so its file is left as it was; the windows close, a run
// first drawing to its end as on any close. When all is put away, EndAsSignalled ends the
// process with the signal, so whoever sent it sees it end that way. A signal the program was
// started with ignored (a background job's SIGINT) stays ignored.
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

class TTermination final : public QObject {
public:
    // OnRequest runs in the event loop once a signal has come: it puts the program away.
    explicit TTermination(std::function<void()> OnRequest);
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
