// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit1.h"

TForm1* Form1 = nullptr;
std::int32_t GridSize = 0;
std::int32_t FrameNumber = 0;
TGrid Grid;

void FinalizeUnit1()
{
    // Swapping with an empty grid gives the storage back; clear() would keep the row array.
    TGrid().swap(Grid);
}
