// SPDX-License-Identifier: GPL-3.0-or-later
// The chart at a glance, for a listener before they explore it point by point: the shape
// the values make, where the highest point is and what it reads, and where the values fall
// to, in one short sentence in the chart's own terms.
#pragma once

#include "chart_snapshot.h"

#include <QString>

// For example "A round bell, highest in the middle: 11.97 at X 9 of Series 10, falling to
// 1.62 at a corner." The shape: every series and every X across them rising to one summit
// and falling again makes a round bell (mirrored across its diagonal), a hill, a ridge (its
// top reaches an edge) or a slope (its top is all on the edges); falling to one hollow, a
// bowl, a valley or a slope; else an uneven surface. Drawn as a single line: a hump, a dip,
// a slope or an uneven line. "Flat at 5.00." when every value reads the same, "No lines
// drawn." without series. The highest point is named; values that read the same with two
// decimals count as equal, and the highest and the lowest are told where all of those lie
// ("in the middle", "all round the edges", "at the corners"). Points that are not finite
// are not drawn, and are counted at the end: "; 2 points have no value". A shape with one
// summit then says how wide it is: how many steps from the peak (points along the lines,
// lines across them) the values first fall to half the peak's height, between the points as
// the lines run: " It falls to half its height 8.3 steps from the peak." (or one figure each
// way where they differ, or that they stay above half to the edges). Reads every point a few
// times: meant for when the user asks, not for every frame.
[[nodiscard]] QString ChartSummary(const TChartSnapshot& Snapshot);
