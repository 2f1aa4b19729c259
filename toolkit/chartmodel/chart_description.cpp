// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_description.h"

#include "chart_data_summary.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

// How many lines and points: whole phrases, one for each count that changes a word, as
// languages do not all put "each" or "in all" where English does. Each: the points of every
// line, -1 when the lines differ.
QString CountedLines(const QLocale& Locale, qint64 Lines, qint64 Points, qint64 Each)
{
    const QString L = Locale.toString(Lines);
    if (Points == 0)
        return Lines == 1
                   ? QCoreApplication::translate("ChartDescription", "1 line without points")
                   : QCoreApplication::translate("ChartDescription", "%1 lines without points")
                         .arg(L);
    if (Each < 0)
        return Points == 1
                   ? QCoreApplication::translate("ChartDescription", "%1 lines with 1 point in all")
                         .arg(L)
                   : QCoreApplication::translate("ChartDescription",
                                                 "%1 lines with %2 points in all")
                         .arg(L, Locale.toString(Points));
    const QString P = Locale.toString(Each);
    if (Lines == 1)
        return Each == 1
                   ? QCoreApplication::translate("ChartDescription", "1 line of 1 point")
                   : QCoreApplication::translate("ChartDescription", "1 line of %1 points").arg(P);
    return Each == 1
               ? QCoreApplication::translate("ChartDescription", "%1 lines of 1 point each").arg(L)
               : QCoreApplication::translate("ChartDescription", "%1 lines of %2 points each")
                     .arg(L, P);
}

} // namespace

QString DescribeSeries(const TChartSnapshot& Snapshot)
{
    const std::vector<TSeriesSnapshot>& List = Snapshot.Series;
    if (List.empty())
        return QCoreApplication::translate("ChartDescription", "No lines drawn.");
    qint64 Points = 0;
    bool SameCount = true;
    for (const TSeriesSnapshot& Series : List) {
        Points += Series.Count();
        SameCount = SameCount && Series.Count() == List.front().Count();
    }
    const QString Text = CountedLines(Snapshot.Locale, qint64(List.size()), Points,
                                      SameCount ? qint64(List.front().Count()) : -1);
    if (Points == 0)
        return Text + u'.';
    return Text + DescribeHighestValue(Snapshot) + u'.';
}

QString DescribeHighestValue(const TChartSnapshot& Snapshot)
{
    // Values that are not finite are not drawn, so they are not the highest either.
    if (const TDataSummary Summary = SummarizeData(Snapshot.Series); Summary.HasValues)
        return QCoreApplication::translate("ChartDescription", ", highest value %1")
            .arg(Snapshot.Locale.toString(Summary.MaximumY, 'g', 4));
    return {};
}

QString DescribeView(const TView3DSettings& View, const QLocale& Locale)
{
    return QCoreApplication::translate("ChartDescription",
                                       "Rotation %1 degrees, elevation %2, zoom %3 percent.")
        .arg(Locale.toString(View.Rotation), Locale.toString(View.Elevation),
             Locale.toString(View.Zoom));
}
