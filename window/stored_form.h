// SPDX-License-Identifier: GPL-3.0-or-later
// The chart as the stored form description (tform1.ui) gives it, for what is made without the
// window: its stored settings, its size and the form's font, which it draws with.
//
// The description is read one way, by uic, whose code builds the window (tform1.h). What is made
// without the window runs the very same code, uic's setupUi, on stand-ins for the widgets that
// only note what they are told: no widget is made, and no second reader of the description has
// to be kept equal to uic's. A widget added to the description without a stand-in of its kind
// here fails to build, rather than being made hidden.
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
