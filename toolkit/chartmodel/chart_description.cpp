// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_description.h"

#include "chart_data_summary.h"

#include <QLocale>

namespace {

// "1 line", "20 lines": Count in Locale with the noun that fits it.
QString Counted(const QLocale& Locale, qint64 Count, const char* One, const char* Many)
{
    return QStringLiteral("%1 %2").arg(Locale.toString(Count),
                                       QLatin1StringView(Count == 1 ? One : Many));
}

} // namespace

QString DescribeSeries(const TChartSnapshot& Snapshot)
{
    const std::vector<TSeriesSnapshot>& List = Snapshot.Series;
    if (List.empty())
        return QStringLiteral("No lines drawn.");
    const QLocale& Locale = Snapshot.Locale;
    qint64 Points = 0;
    bool SameCount = true;
    for (const TSeriesSnapshot& Series : List) {
        Points += Series.Count();
        SameCount = SameCount && Series.Count() == List.front().Count();
    }
    QString Text = Counted(Locale, qint64(List.size()), "line", "lines");
    if (Points == 0)
        return Text + QStringLiteral(" without points.");
    if (SameCount)
        Text += QStringLiteral(" of ") + Counted(Locale, List.front().Count(), "point", "points") +
                (List.size() > 1 ? QStringLiteral(" each") : QString());
    else
        Text += QStringLiteral(" with ") + Counted(Locale, Points, "point", "points") +
                QStringLiteral(" in all");
    return Text + DescribeHighestValue(Snapshot) + u'.';
}

QString DescribeHighestValue(const TChartSnapshot& Snapshot)
{
    // Values that are not finite are not drawn, so they are not the highest either.
    if (const TDataSummary Summary = SummarizeData(Snapshot.Series); Summary.HasValues)
        return QStringLiteral(", highest value ") +
               Snapshot.Locale.toString(Summary.MaximumY, 'g', 4);
    return {};
}

QString DescribeView(const TView3DSettings& View, const QLocale& Locale)
{
    return QStringLiteral("Rotation %1 degrees, elevation %2, zoom %3 percent.")
        .arg(Locale.toString(View.Rotation), Locale.toString(View.Elevation),
             Locale.toString(View.Zoom));
}
