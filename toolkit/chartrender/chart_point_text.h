// SPDX-License-Identifier: GPL-3.0-or-later
// A point told in the chart's own terms, the same wherever it is told (the pointer's
// readout, the keyboard's cursor, the summary): the series' title as the legend shows it,
// X as the bottom axis labels it, the value with two decimals, all in the chart's locale.
#pragma once

#include "chart_snapshot.h"

#include <QLocale>
#include <QString>

#include <span>

// The legend's text for the series at Position: its own title, else "Series n".
[[nodiscard]] QString SeriesTitle(std::span<const TSeriesSnapshot> Series, int Position);

// Point Index's X as the bottom axis labels it: "9", "1.000" in German.
[[nodiscard]] QString XText(int Index, const QLocale& Locale);

// A value with two decimals; "no value" for one that is not finite, which is not drawn.
[[nodiscard]] QString SpokenValue(double Value, const QLocale& Locale);

// "Series 10, X 9: 11.97": point Index of the series at Position, which both exist.
[[nodiscard]] QString PointText(std::span<const TSeriesSnapshot> Series, int Position, int Index,
                                const QLocale& Locale);
