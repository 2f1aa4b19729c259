// What the chart draws, told in words for assistive technology.
#pragma once

#include "chart_snapshot.h"

#include <QString>

// What Snapshot draws, for a screen reader: "No lines drawn." or, say, "20 lines of 20 points
// each, highest value 11.97." Reads every point, so it is meant for when a drawing has
// settled (a query, the end of a run), not for every frame.
[[nodiscard]] QString DescribeSeries(const TChartSnapshot& Snapshot);
