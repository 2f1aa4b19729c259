// SPDX-License-Identifier: GPL-3.0-or-later
// The values a chart draws as a table for a values window (TValuesWindow): one row per series
// titled as the legend titles it ("Series 1", or the series' own title), one column per
// point titled as the bottom axis labels it (0, 1, 2, ...), in the snapshot's language. The
// values are copied: the table stays as it was while the chart draws on.
#pragma once

#include "chart_snapshot.h"
#include "values_text.h"

[[nodiscard]] TValuesTable ChartValues(const TChartSnapshot& Snapshot);
