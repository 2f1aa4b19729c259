// SPDX-License-Identifier: GPL-3.0-or-later
// Parts of what the chart tells in words: its highest value, its view, its colours.
#pragma once

#include "chart_settings.h"
#include "chart_snapshot.h"

#include <QString>

// The highest value Snapshot draws, as a clause to end an account with: ", highest value
// 11.97"; empty when it draws none (values that are not finite are not drawn).
[[nodiscard]] QString DescribeHighestValue(const TChartSnapshot& Snapshot);

// The view a user turned or zoomed to: "Rotation 300 degrees, elevation 330, zoom 150
// percent."; WithDepth, the box's depth too: "..., zoom 100 percent, depth 50 percent."
[[nodiscard]] QString DescribeView(const TView3DSettings& View, const QLocale& Locale,
                                   bool WithDepth = false);

// The colours chosen, as the chart tells them: "Colours by height, with their scale beside
// the plot."
[[nodiscard]] QString DescribeColours(TColourLook Look);
