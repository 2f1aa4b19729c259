// SPDX-License-Identifier: GPL-3.0-or-later
// What the chart draws, told in words for assistive technology.
#pragma once

#include "chart_settings.h"
#include "chart_snapshot.h"

#include <QString>

// What Snapshot draws, for a screen reader: "No lines drawn." or, say, "20 lines of 20 points
// each, highest value 11.97." Reads every point, so it is meant for when a drawing has
// settled (a query, the end of a run), not for every frame.
[[nodiscard]] QString DescribeSeries(const TChartSnapshot& Snapshot);

// The highest value Snapshot draws, as a clause to end an account with: ", highest value
// 11.97"; empty when it draws none (values that are not finite are not drawn).
[[nodiscard]] QString DescribeHighestValue(const TChartSnapshot& Snapshot);

// The view a user turned or zoomed to: "Rotation 300 degrees, elevation 330, zoom 150
// percent."
[[nodiscard]] QString DescribeView(const TView3DSettings& View, const QLocale& Locale);
