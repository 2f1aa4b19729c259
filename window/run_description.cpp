// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_description.h"

#include "bell_animation.h"
#include "chart_description.h"
#include "tchart.h"

#include "chart_point_text.h"
#include "run_playback.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <vector>

// Puts the state of a run and its kept frames into translated sentences for the window's notice
// and the chart's account. The functions keep no state: the caller passes size, frame and outcome,
// and the chart supplies the locale that numbers are written in. PeakGrowth alone walks the
// recorded grids. It reduces each frame to its highest finite value and picks its wording by
// comparing numbers as they will be read, not as doubles.
QString RunDescription(const TChart& Chart, std::int32_t Size, std::int32_t Frame, bool Failed)
{
    const QLocale Locale = Chart.locale();
    return (Failed ? QCoreApplication::translate(
                         "RunDescription", "Size %1, frame %2: the run stopped with an error.")
                   : QCoreApplication::translate("RunDescription", "Size %1, frame %2."))
        .arg(Locale.toString(Size), Locale.toString(Frame));
}

// The failure text names the frame before the size and the success text the size before the frame,
// so the arguments change places. On success the frame the run ended at doubles as the number of
// frames. The arguments go in together, so a percent sign inside one of them is not taken for a
// placeholder.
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

// The total is the length of a full run, not the number of frames drawn or kept so far.
QString FrameNotice(const TChart& Chart, std::int32_t Frame)
{
    const QLocale Locale = Chart.locale();
    return QCoreApplication::translate("RunDescription", "Frame %1 of %2.")
        .arg(Locale.toString(Frame), Locale.toString(FrameCount));
}

QString FrameDescription(const TChart& Chart, std::int32_t Size, std::int32_t Frame, bool RunPaused)
{
    const QLocale Locale = Chart.locale();
    return (RunPaused
                ? QCoreApplication::translate("RunDescription",
                                              "A run is paused at frame %1 of %2, size %3.")
                : QCoreApplication::translate("RunDescription", "Frame %1 of %2 shown, size %3."))
        .arg(Locale.toString(Frame), Locale.toString(FrameCount), Locale.toString(Size));
}

QString FrameLead(const TChart& Chart, std::int32_t Frame)
{
    //: A frame stepped to while exploring, before the cursor's value: "Frame 10".
    return QCoreApplication::translate("RunDescription", "Frame %1")
        .arg(Chart.locale().toString(Frame));
}

QString DrawnInWords()
{
    return QCoreApplication::translate(
        "RunDescription",
        "The heights drawn are A times e to the minus (x squared plus y squared) over 100, over "
        "the square root of 2 pi, in frame A.");
}

QString PeakGrowth(const TChart& Chart, const TRunRecording& Recording)
{
    if (Recording.Failed())
        return {};
    // The highest value of each kept frame, as the chart would draw it: values that are not
    // finite are not drawn.
    std::vector<double> Peaks;
    for (std::int32_t Frame = 1; Frame <= Recording.Count(); ++Frame) {
        // Starting below every finite value lets an all-negative grid report its own peak: -3 and
        // -1 give -1, where a start of 0 would give 0. It also stays infinite when the frame has
        // no finite value.
        double Peak = -INFINITY;
        for (const std::vector<double>& Row : Recording.Frame(Frame).Grid)
            for (const double Value : Row)
                if (std::isfinite(Value))
                    Peak = std::max(Peak, Value);
        // One such frame empties the whole answer instead of being skipped, because a peak's place
        // in the list stands for its frame number and the sentences name frames.
        if (!std::isfinite(Peak))
            return {};
        Peaks.push_back(Peak);
    }
    // A step needs two peaks; with one, the division below would be by zero.
    if (Peaks.size() < 2)
        return {};
    const QLocale Locale = Chart.locale();
    // The mean step needs only the ends: peaks 0.40, 0.80 and 1.20 give 0.80 / 2 = 0.40.
    const double Step = (Peaks.back() - Peaks.front()) / double(Peaks.size() - 1);
    // Even when every step reads as their mean does, to two decimals.
    bool Even = true;
    for (std::size_t I = 1; I < Peaks.size(); ++I)
        Even = Even && SpokenValue(Peaks[I] - Peaks[I - 1], Locale) == SpokenValue(Step, Locale);
    const QString First = SpokenValue(Peaks.front(), Locale);
    const QString Last = SpokenValue(Peaks.back(), Locale);
    const QString Frames = Locale.toString(qsizetype(Peaks.size()));
    if (!Even)
        return QCoreApplication::translate("RunDescription",
                                           "The peak goes from %1 in frame 1 to %2 in frame %3.")
            .arg(First, Last, Frames);
    // Without its sign, a tiny mean fall such as -0.001 is compared as 0.001, so a minus on a
    // rounded zero cannot hide that the peak stays put.
    if (SpokenValue(std::abs(Step), Locale) == SpokenValue(0, Locale))
        return QCoreApplication::translate("RunDescription", "The peak stays at %1.").arg(Last);
    // The verb carries the direction, so the step is told without its sign.
    return (Step > 0 ? QCoreApplication::translate(
                           "RunDescription", "The peak grows by %1 a frame, to %2 in frame %3.")
                     : QCoreApplication::translate(
                           "RunDescription", "The peak falls by %1 a frame, to %2 in frame %3."))
        .arg(SpokenValue(std::abs(Step), Locale), Last, Frames);
}
