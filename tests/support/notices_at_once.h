// SPDX-License-Identifier: GPL-3.0-or-later
// Every notice shown at once for its lifetime, not when the one before it has had the time to
// be spoken (toolkit/accessibility/tnotice.h): for the tests of what is told, which read the
// notice after each step. The notice's pacing has tests of its own.
#pragma once

#include "tnotice.h"

class TNoticesAtOnce {
public:
    TNoticesAtOnce() : m_rate(TNotice::SpeakingRate()) { TNotice::SetSpeakingRate(0); }
    ~TNoticesAtOnce() { TNotice::SetSpeakingRate(m_rate); }
    TNoticesAtOnce(const TNoticesAtOnce&) = delete;
    TNoticesAtOnce& operator=(const TNoticesAtOnce&) = delete;

private:
    int m_rate;
};
