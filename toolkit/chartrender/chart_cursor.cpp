// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_cursor.h"

#include "chart_point_text.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Steps a position over the points of a snapshot's series and words what stands there. MoveCursor
// first brings the position to a point that exists with ExistingPosition, then changes it in
// clamped steps; CursorValue indexes with it unchecked. Nothing is kept between calls: the caller
// holds the position and passes the series each time.
bool HasPoints(std::span<const TSeriesSnapshot> Series, int Position)
{
    // The bounds come first, so a position of -1 or one past the end gives false and is never used
    // as an index.
    return Position >= 0 && Position < int(Series.size()) &&
           Series[std::size_t(Position)].Count() > 0;
}

// The next series with points from Position in Direction (+1 up, -1 down), or Position.
int NextSeries(std::span<const TSeriesSnapshot> Series, int Position, int Direction)
{
    for (int S = Position + Direction; S >= 0 && S < int(Series.size()); S += Direction)
        if (HasPoints(Series, S))
            return S;
    // An unchanged position is how MoveCursor recognises the edge.
    return Position;
}

} // namespace

std::optional<TCursorPosition> HighestPoint(std::span<const TSeriesSnapshot> Series)
{
    std::optional<TCursorPosition> Highest;
    double Best = -INFINITY;
    for (int S = 0; S < int(Series.size()); ++S) {
        const std::span<const double> Values = Series[std::size_t(S)].Values;
        // The strict > keeps the first of equal values: of 3, 7, 7 it takes point 1. A leading
        // NaN, if let in, would never be replaced, as no comparison with it is true.
        for (int P = 0; P < int(Values.size()); ++P)
            if (const double V = Values[std::size_t(P)];
                std::isfinite(V) && (!Highest || V > Best)) {
                Highest = TCursorPosition{S, P};
                Best = V;
            }
    }
    return Highest;
}

std::optional<TCursorPosition> CursorStart(std::span<const TSeriesSnapshot> Series)
{
    if (const std::optional<TCursorPosition> Highest = HighestPoint(Series))
        return Highest;
    return ExistingPosition(Series, {0, 0});
}

std::optional<TCursorPosition> ExistingPosition(std::span<const TSeriesSnapshot> Series,
                                                TCursorPosition At)
{
    const int Count = int(Series.size());
    // The inner max keeps clamp's bounds in order for an empty list, for which the loop below does
    // not run.
    const int Wanted = std::clamp(At.Series, 0, std::max(Count - 1, 0));
    // Searches outwards, the lower place first so that a tie goes to the front: from 2 of 5 series
    // it tries 2, 1, 3, 0, 4. Places outside the list fail HasPoints.
    for (int Distance = 0; Distance < Count; ++Distance)
        for (const int S : {Wanted - Distance, Wanted + Distance})
            if (HasPoints(Series, S))
                return TCursorPosition{S,
                                       std::clamp(At.Point, 0, Series[std::size_t(S)].Count() - 1)};
    return std::nullopt;
}

std::optional<TCursorStep> MoveCursor(std::span<const TSeriesSnapshot> Series, TCursorPosition From,
                                      TCursorMove Move)
{
    const std::optional<TCursorPosition> Start = ExistingPosition(Series, From);
    if (!Start)
        return std::nullopt;
    TCursorPosition To = *Start;
    // Of the starting series, so it serves only the moves that stay on it.
    const int Last = Series[std::size_t(To.Series)].Count() - 1;
    // Up and Down keep the X where the new series reaches it.
    const auto ToSeries = [&](int Steps, int Direction) {
        // Steps left over at the end do nothing: ten up from series 4 of 8, all with points, stop
        // at 7.
        for (int K = 0; K < Steps; ++K)
            To.Series = NextSeries(Series, To.Series, Direction);
        // The X only shrinks: from X 9 through a series of 5 points it becomes 4, and stays 4 on a
        // longer one after.
        To.Point = std::min(To.Point, Series[std::size_t(To.Series)].Count() - 1);
    };
    switch (Move) {
    case TCursorMove::Left:
        To.Point = std::max(To.Point - 1, 0);
        break;
    case TCursorMove::Right:
        To.Point = std::min(To.Point + 1, Last);
        break;
    case TCursorMove::Up:
        ToSeries(1, +1);
        break;
    case TCursorMove::Down:
        ToSeries(1, -1);
        break;
    case TCursorMove::PageUp:
        ToSeries(10, +1);
        break;
    case TCursorMove::PageDown:
        ToSeries(10, -1);
        break;
    case TCursorMove::Home:
        To.Point = 0;
        break;
    case TCursorMove::End:
        To.Point = Last;
        break;
    case TCursorMove::Highest:
        return TCursorStep{HighestPoint(Series).value_or(To), false};
    }
    // Compared with Start, not From: X 12 on a series of 10 points is first brought to 9, and
    // Right from there is at the edge. A page cut short has still moved, so it is not.
    return TCursorStep{To, To == *Start};
}

QString CursorValue(const TChartSnapshot& Snapshot, TCursorPosition At)
{
    const std::span<const TSeriesSnapshot> Series = Snapshot.Series;
    const double Value = Series[std::size_t(At.Series)].Values[std::size_t(At.Point)];
    // A value that is not finite clears both flags at once and is read without an addition.
    bool Highest = std::isfinite(Value), Lowest = Highest, Level = true;
    for (const TSeriesSnapshot& S : Series)
        for (const double V : S.Values)
            if (std::isfinite(V)) {
                Highest = Highest && !(V > Value);
                Lowest = Lowest && !(V < Value);
                Level = Level && V == Value;
            }
    const QString Read = SpokenValue(Value, Snapshot.Locale);
    // Where every value is the same, none is the highest or the lowest.
    if (Highest && !Level)
        //: A point's value, as high as any other: "11.97, highest".
        return QCoreApplication::translate("ChartCursor", "%1, highest").arg(Read);
    if (Lowest && !Level)
        //: A point's value, as low as any other: "0.13, lowest".
        return QCoreApplication::translate("ChartCursor", "%1, lowest").arg(Read);
    return Read;
}

// One arg call takes all three texts; chained calls would also fill in a marker such as %3 inside
// a series' title.
QString CursorText(const TChartSnapshot& Snapshot, TCursorPosition At)
{
    //: The cursor on a point, its value first: "4.15, Series 10, X 5".
    return QCoreApplication::translate("ChartCursor", "%1, %2, X %3")
        .arg(CursorValue(Snapshot, At), SeriesTitle(Snapshot.Series, At.Series),
             XText(At.Point, Snapshot.Locale));
}

QString EdgeText(TCursorMove Move)
{
    switch (Move) {
    case TCursorMove::Left:
    case TCursorMove::Home:
        return QCoreApplication::translate("ChartCursor", "Start of line.");
    case TCursorMove::Right:
    case TCursorMove::End:
        return QCoreApplication::translate("ChartCursor", "End of line.");
    case TCursorMove::Up:
    case TCursorMove::PageUp:
        return QCoreApplication::translate("ChartCursor", "Last series.");
    case TCursorMove::Down:
    case TCursorMove::PageDown:
        return QCoreApplication::translate("ChartCursor", "First series.");
    case TCursorMove::Highest:
        break;
    }
    return {};
}

double EdgePan(TCursorMove Move)
{
    switch (Move) {
    case TCursorMove::Left:
    case TCursorMove::Home:
        return -1;
    case TCursorMove::Right:
    case TCursorMove::End:
        return 1;
    // Highest lands here too, besides the moves between series.
    default:
        return 0;
    }
}
