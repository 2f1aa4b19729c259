// SPDX-License-Identifier: GPL-3.0-or-later
// For tests: makes WriteWholeFile fail as a full or failing disk would, at a chosen step.
// While a TScopedWriteFault lives, every WriteWholeFile call in the process meets its fault.
// One at a time, on one thread.
#pragma once

#include <QtGlobal>

struct TWriteFault {
    enum class TStep {
        // The device takes the bytes before AtByte and no more: a short write, then every
        // later write refused, as on a disk that has filled up ("No space left on device").
        ShortWrite,
        // Everything is taken, and the flush of the buffered rest fails ("No space left on
        // device").
        Flush,
        // Everything is written and flushed, and the commit fails: the finished file cannot
        // take the target's place ("Permission denied").
        Commit,
    };
    TStep Step = TStep::ShortWrite;
    qint64 AtByte = 0; // ShortWrite only
};

class TScopedWriteFault {
public:
    explicit TScopedWriteFault(const TWriteFault& Fault);
    ~TScopedWriteFault();
    TScopedWriteFault(const TScopedWriteFault&) = delete;
    TScopedWriteFault& operator=(const TScopedWriteFault&) = delete;

private:
    TWriteFault m_fault;
};
