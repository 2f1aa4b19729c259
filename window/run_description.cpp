// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_description.h"

#include "chart_description.h"
#include "tchart.h"

#include <QCoreApplication>
#include <QLocale>

QString RunDescription(const TChart& Chart, std::int32_t Size, std::int32_t Frame, bool Failed)
{
    const QLocale Locale = Chart.locale();
    return (Failed ? QCoreApplication::translate(
                         "RunDescription", "Size %1, frame %2: the run stopped with an error.")
                   : QCoreApplication::translate("RunDescription", "Size %1, frame %2."))
        .arg(Locale.toString(Size), Locale.toString(Frame));
}

QString RunNotice(const TChart& Chart, std::int32_t Size, std::int32_t Frame, bool Failed)
{
    const QLocale Locale = Chart.locale();
    if (Failed)
        return QCoreApplication::translate("RunDescription",
                                           "Run stopped with an error at frame %1, size %2.")
            .arg(Locale.toString(Frame), Locale.toString(Size));
    //: %3 is empty or tells the highest value: ", highest value 11.97".
    return QCoreApplication::translate("RunDescription", "Run finished: size %1, %2 frames%3.")
        .arg(Locale.toString(Size), Locale.toString(Frame), DescribeHighestValue(Chart.Snapshot()));
}
