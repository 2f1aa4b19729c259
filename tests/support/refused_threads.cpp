// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded into a test's child process with LD_PRELOAD: pthread_create lets the first
// GAUSSBELL_THREADS_ALLOWED calls through (none when unset) and refuses the rest with EAGAIN,
// as the system does when the address space or the process table is full.
#include <dlfcn.h>
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace {

using TCreate = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

std::atomic<long> Allowed{-1};

long AllowedFromEnvironment()
{
    const char* Text = std::getenv("GAUSSBELL_THREADS_ALLOWED");
    return Text ? std::strtol(Text, nullptr, 10) : 0;
}

} // namespace

extern "C" int pthread_create(pthread_t* Thread, const pthread_attr_t* Attributes,
                              void* (*Start)(void*), void* Argument)
{
    static const auto Real = reinterpret_cast<TCreate>(dlsym(RTLD_NEXT, "pthread_create"));
    long Left = Allowed.load();
    if (Left < 0) {
        long Unset = -1;
        Allowed.compare_exchange_strong(Unset, AllowedFromEnvironment());
        Left = Allowed.load();
    }
    while (Left > 0 && !Allowed.compare_exchange_weak(Left, Left - 1)) {
    }
    if (Left <= 0 || !Real)
        return EAGAIN;
    return Real(Thread, Attributes, Start, Argument);
}
