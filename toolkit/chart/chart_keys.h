// SPDX-License-Identifier: GPL-3.0-or-later
// What the chart's keys and mouse do, told in one place: in words for a screen reader, and as
// the chart's tooltip.
#pragma once

#include <QString>

// The keys that work while the chart has the focus, told in words after what it draws, where
// a keyboard user finds them: "Keys: arrow keys turn the chart, ..."
[[nodiscard]] QString DescribeKeys();

// The chart's tooltip: the mouse's ways and the keys'.
[[nodiscard]] QString ChartKeysTip();
