// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_point_text.h"

#include "chart_layout.h"
#include "chart_scale.h"

#include <QCoreApplication>

#include <cmath>

// Builds the text for one point from a title, an X label and a value, which PointText joins
// through one translatable pattern. Positions and indexes are not range-checked, so they must
// exist.
QString SeriesTitle(std::span<const TSeriesSnapshot> Series, int Position)
{
    const QString& Own = Series[std::size_t(Position)].Title;
    return Own.isEmpty() ? DefaultSeriesTitle(Position) : Own;
}

QString XText(int Index, const QLocale& Locale)
{
    // Points stand at whole X values, labelled as ticks one apart.
    return TickLabel(double(Index), 1, Locale);
}

QString SpokenValue(double Value, const QLocale& Locale)
{
    return std::isfinite(Value) ? Locale.toString(Value, 'f', 2)
                                : QCoreApplication::translate("ChartPointText", "no value");
}

// The three texts go into a single arg call, so a title that itself contains "%2" is not filled in
// by a later argument.
QString PointText(std::span<const TSeriesSnapshot> Series, int Position, int Index,
                  const QLocale& Locale)
{
    //: A point of the chart: "Series 10, X 9: 11.97".
    return QCoreApplication::translate("ChartPointText", "%1, X %2: %3")
        .arg(SeriesTitle(Series, Position), XText(Index, Locale),
             SpokenValue(Series[std::size_t(Position)].Values[std::size_t(Index)], Locale));
}
