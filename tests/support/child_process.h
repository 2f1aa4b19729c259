// SPDX-License-Identifier: GPL-3.0-or-later
// A child process on a machine other than this one: fewer cores, an address-space limit,
// threads the system refuses, waited for at most the bound of machine.h.
#pragma once

#include "machine.h"
#include "sanitizers.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdint>

struct TChildLimits {
    TCores Cores = TCores::All;
    // RLIMIT_AS of the child in bytes; 0 for none.
    std::uint64_t AddressSpace = 0;
    // The calls of pthread_create the child is granted before the system refuses the rest;
    // negative for no refusal.
    int ThreadsAllowed = -1;
    int BoundMs = ChildBoundSeconds * 1000;
};

struct TChildResult {
    // False when the child had to be killed at the bound.
    bool Ended = false;
    bool Crashed = false;
    int ExitCode = -1;
    QString Error;
};

// Runs Program with Arguments under Limits and waits for it, at most the bound.
inline TChildResult
RunChild(const QString& Program, const QStringList& Arguments, const TChildLimits& Limits,
         QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment())
{
    if (Limits.ThreadsAllowed >= 0) {
        Environment.insert(QStringLiteral("LD_PRELOAD"),
                           QStringLiteral(GAUSSBELL_REFUSED_THREADS_LIBRARY));
        Environment.insert(QStringLiteral("GAUSSBELL_THREADS_ALLOWED"),
                           QString::number(Limits.ThreadsAllowed));
        // The sanitizers' runtime wants to come first; here the refusal must, and a thread
        // refused is no leak of the program's.
        if (UnderAddressSanitizer)
            Environment.insert(QStringLiteral("ASAN_OPTIONS"),
                               Environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                   QStringLiteral(":verify_asan_link_order=0:detect_leaks=0"));
    }
    QProcess Child;
    Child.setProcessEnvironment(Environment);
    const std::uint64_t AddressSpace = Limits.AddressSpace;
    if (AddressSpace > 0)
        Child.setChildProcessModifier([AddressSpace] {
            const rlimit Limit{AddressSpace, AddressSpace};
            setrlimit(RLIMIT_AS, &Limit);
        });
    {
        const TCoresScope Cores(Limits.Cores);
        Child.start(Program, Arguments);
    }
    TChildResult Result;
    Result.Ended = Child.waitForFinished(Limits.BoundMs);
    if (!Result.Ended) {
        Child.kill();
        Child.waitForFinished();
    }
    Result.Crashed = Child.exitStatus() == QProcess::CrashExit;
    Result.ExitCode = Child.exitCode();
    Result.Error = QString::fromUtf8(Child.readAllStandardError());
    return Result;
}
