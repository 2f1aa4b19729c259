// SPDX-License-Identifier: GPL-3.0-or-later
// The chart as plain geometry in device-independent pixels: the static scene (walls,
// grid, axes, labels, legend) and the series scene (one band per series run), ordered for
// painting. Tests inspect them; the painter only walks them.
#pragma once

#include "chart_data_summary.h"
#include "chart_geometry.h"
#include "chart_series_scene.h"
#include "chart_static_scene.h"
