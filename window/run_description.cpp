// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_description.h"

#include "bell_animation.h"
#include "chart_description.h"
#include "tchart.h"

#include <QCoreApplication>
#include <QLocale>

// Words the outcome of a run, or the frame shown, as translated sentences for the chart's account
// and the window's notice. Each function formats its numbers with the chart's own locale, then
// fills the placeholders of one whole sentence, which lets a translation reorder them.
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
    // The failed sentence takes the frame as %1 and the size as %2, the finished one the other way
    // round, so the two argument lists must not be merged.
    if (Failed)
        return QCoreApplication::translate("RunDescription",
                                           "Run stopped with an error at frame %1, size %2.")
            .arg(Locale.toString(Frame), Locale.toString(Size));
    //: %3 is empty or tells the highest value: ", highest value 11.97".
    return QCoreApplication::translate("RunDescription", "Run finished: size %1, %2 frames%3.")
        .arg(Locale.toString(Size), Locale.toString(Frame), DescribeHighestValue(Chart.Snapshot()));
}

// The total is the constant FrameCount, not the number of frames drawn.
QString FrameNotice(const TChart& Chart, std::int32_t Frame)
{
    const QLocale Locale = Chart.locale();
    return QCoreApplication::translate("RunDescription", "Frame %1 of %2.")
        .arg(Locale.toString(Frame), Locale.toString(FrameCount));
}

QString FrameDescription(const TChart& Chart, std::int32_t Size, std::int32_t Frame, bool RunPaused)
{
    const QLocale Locale = Chart.locale();
    // Both sentences number frame, total and size alike, so one list of arguments serves either.
    return (RunPaused
                ? QCoreApplication::translate("RunDescription",
                                              "A run is paused at frame %1 of %2, size %3.")
                : QCoreApplication::translate("RunDescription", "Frame %1 of %2 shown, size %3."))
        .arg(Locale.toString(Frame), Locale.toString(FrameCount), Locale.toString(Size));
}
