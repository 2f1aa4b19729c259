// SPDX-License-Identifier: GPL-3.0-or-later
// The stored form description (tform1.ui) read for what is made without the window: the
// chart's stored settings, its size and the form's font, which it draws with. The window itself
// is built from the same description by uic; a test holds the two readings equal.
#pragma once

#include "chart_settings.h"

#include <QFont>
#include <QSize>

struct TStoredChart {
    TChartSettings Settings;
    QSize Size;
    // The form's stored font (its family and pixel size) over the application's.
    QFont Font;
};

// Chart1 as the stored description gives it. Needs the application object, for its font.
[[nodiscard]] TStoredChart StoredChart();
// Only Chart1's stored size; needs no application object.
[[nodiscard]] QSize StoredChartSize();
