// SPDX-License-Identifier: GPL-3.0-or-later
// What the chart's keys and mouse do, told in one place: the chart's tooltip, which is also
// its accessible help, where a screen reader's "where am I" finds it.
#pragma once

#include <QString>

// The chart's tooltip: the mouse's ways and the keys'.
[[nodiscard]] QString ChartKeysTip();
