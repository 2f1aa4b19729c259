// SPDX-License-Identifier: GPL-3.0-or-later
// The machine a test's child process runs on: one core, two, or all of those this process may
// use, and the bound within which any child must end. A child that has not ended by then has
// hung: the slowest machine ends the work many times over in that time, and it is far below
// CTest's time-out, so a hang fails its own test, saying so.
#pragma once

#include <gtest/gtest.h>

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

inline constexpr int ChildBoundSeconds = 30;

// The cores a child may use: the first one or two of those this process may use, or all.
enum class TCores { One, Two, All };

inline const char* CoresName(TCores Cores)
{
    switch (Cores) {
    case TCores::One:
        return "OneCore";
    case TCores::Two:
        return "TwoCores";
    case TCores::All:
        break;
    }
    return "AllCores";
}

inline void PrintTo(TCores Cores, std::ostream* Out)
{
    *Out << CoresName(Cores);
}

inline std::string CoresRowName(const testing::TestParamInfo<TCores>& Row)
{
    return CoresName(Row.param);
}

// Restricts the calling thread to Cores while it lives: a child started meanwhile inherits the
// restriction, and Qt's idealThreadCount() in the child counts what it may use.
class TCoresScope {
public:
    explicit TCoresScope(TCores Cores)
    {
        sched_getaffinity(0, sizeof(m_saved), &m_saved);
        if (Cores == TCores::All)
            return;
        const std::size_t Wanted = Cores == TCores::One ? 1 : 2;
        std::vector<int> Allowed;
        for (int Cpu = 0; Cpu < CPU_SETSIZE; ++Cpu)
            if (CPU_ISSET(Cpu, &m_saved))
                Allowed.push_back(Cpu);
        // Tests run side by side, each with its children on "one core": each process starts at
        // a core of its own, so that they do not all queue on the first.
        const std::size_t First = Allowed.empty() ? 0 : std::size_t(getpid()) % Allowed.size();
        cpu_set_t Chosen;
        CPU_ZERO(&Chosen);
        for (std::size_t Taken = 0; Taken < std::min(Wanted, Allowed.size()); ++Taken)
            CPU_SET(Allowed[(First + Taken) % Allowed.size()], &Chosen);
        sched_setaffinity(0, sizeof(Chosen), &Chosen);
    }
    ~TCoresScope() { sched_setaffinity(0, sizeof(m_saved), &m_saved); }
    TCoresScope(const TCoresScope&) = delete;
    TCoresScope& operator=(const TCoresScope&) = delete;

private:
    cpu_set_t m_saved{};
};
