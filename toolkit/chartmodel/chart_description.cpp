// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_description.h"

#include "chart_data_summary.h"

#include <QCoreApplication>
#include <QLocale>

// Puts the highest value, the view and the colours into translated text, each function working
// from its arguments alone. Numbers are formatted by a locale before they enter the text: the
// snapshot's for the highest value, which keeps four significant digits (11.9683 reads 11.97), the
// caller's for the view.
QString DescribeHighestValue(const TChartSnapshot& Snapshot)
{
    // Values that are not finite are not drawn, so they are not the highest either.
    if (const TDataSummary Summary = SummarizeData(Snapshot.Series); Summary.HasValues)
        return QCoreApplication::translate("ChartDescription", ", highest value %1")
            .arg(Snapshot.Locale.toString(Summary.MaximumY, 'g', 4));
    return {};
}

QString DescribeView(const TView3DSettings& View, const QLocale& Locale, bool WithDepth)
{
    // Each form is a complete string, so a translation can reorder its markers. All values go into
    // one arg() call, which never searches inserted text for further markers.
    if (WithDepth)
        return QCoreApplication::translate(
                   "ChartDescription",
                   "Rotation %1 degrees, elevation %2, zoom %3 percent, depth %4 percent.")
            .arg(Locale.toString(View.Rotation), Locale.toString(View.Elevation),
                 Locale.toString(View.Zoom), Locale.toString(View.Chart3DPercent));
    return QCoreApplication::translate("ChartDescription",
                                       "Rotation %1 degrees, elevation %2, zoom %3 percent.")
        .arg(Locale.toString(View.Rotation), Locale.toString(View.Elevation),
             Locale.toString(View.Zoom));
}

QString DescribeColours(TColourLook Look)
{
    switch (Look) {
    case TColourLook::HighContrast:
        return QCoreApplication::translate("ChartDescription",
                                           "High contrast, with heavier lines.");
    case TColourLook::Height:
        return QCoreApplication::translate("ChartDescription",
                                           "Colours by height, with their scale beside the plot.");
    // Leaves for the return below the switch, which also answers a value that matches no case.
    case TColourLook::Series:
        break;
    }
    return QCoreApplication::translate("ChartDescription", "The series in their own colours.");
}
