// SPDX-License-Identifier: GPL-3.0-or-later
// The unit that holds the main form: the form variable and the animation state a run keeps
// between frames and between runs (the form itself holds only its components).
#pragma once

#include "bell_animation.h"

#include <cstdint>

class TForm1;

// The one main form; the application owns it.
extern TForm1* Form1;
// The size and the amplitude of the frame being drawn; both 0 before the first run.
extern std::int32_t GridSize;
extern std::int32_t FrameNumber;
// The frame grid, empty until the first frame.
extern TGrid Grid;

// Program end, after the message loop and before the form is destroyed: releases Grid.
void FinalizeUnit1();
