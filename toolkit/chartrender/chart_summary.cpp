// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_summary.h"

#include "chart_cursor.h"
#include "chart_point_text.h"

#include <QCoreApplication>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace {

// The drawn points as a grid: series across the depth, X along them. Rows may differ in
// length; series without points stand outside it.
class TGrid {
public:
    explicit TGrid(std::span<const TSeriesSnapshot> Series) : m_series(Series)
    {
        for (int S = 0; S < int(Series.size()); ++S)
            if (Count(S) > 0) {
                First = First < 0 ? S : First;
                Last = S;
            }
        for (const TSeriesSnapshot& S : Series)
            Widest = std::max(Widest, S.Count());
    }

    int First = -1; // the front and back series with points
    int Last = -1;
    int Widest = 0;

    // Points across the depth and along the series: a surface; else a single line.
    [[nodiscard]] bool Surface() const { return Last > First && Widest > 1; }
    [[nodiscard]] int Count(int S) const
    {
        return S >= 0 && S < int(m_series.size()) ? m_series[std::size_t(S)].Count() : 0;
    }
    [[nodiscard]] bool Exists(int S, int P) const { return P >= 0 && P < Count(S); }
    [[nodiscard]] double Value(int S, int P) const
    {
        return m_series[std::size_t(S)].Values[std::size_t(P)];
    }
    // In how many of its two directions the point stands at an end of the drawing.
    [[nodiscard]] int Ends(TCursorPosition At) const
    {
        const bool Deep = Last > First, Wide = Widest > 1;
        return int(Deep && (At.Series == First || At.Series == Last)) +
               int(Wide && (At.Point == 0 || At.Point == Count(At.Series) - 1));
    }
    // Whether the point lies within the middle third of the drawing, both across and up.
    [[nodiscard]] bool Central(TCursorPosition At) const
    {
        const auto Middle = [](int K, int Span) { return std::abs(2 * K - Span) * 3 <= Span; };
        return Middle(At.Series - First, Last - First) && Middle(At.Point, Count(At.Series) - 1);
    }
    // The corners (a line's two ends), each once.
    [[nodiscard]] std::vector<TCursorPosition> Corners() const
    {
        std::vector<TCursorPosition> List;
        for (const TCursorPosition C : {TCursorPosition{First, 0},
                                        {First, Count(First) - 1},
                                        {Last, 0},
                                        {Last, Count(Last) - 1}})
            if (std::find(List.begin(), List.end(), C) == List.end())
                List.push_back(C);
        return List;
    }
    void ForEach(const std::function<void(TCursorPosition, double)>& Visit) const
    {
        for (int S = First; S >= 0 && S <= Last; ++S)
            for (int P = 0; P < Count(S); ++P)
                Visit({S, P}, Value(S, P));
    }

    [[nodiscard]] std::span<const TSeriesSnapshot> Series() const { return m_series; }

private:
    std::span<const TSeriesSnapshot> m_series;
};

// Whether every series, and every X across the series, rises to one summit and then falls
// (Sign +1), or falls to one hollow and then rises (Sign -1); level stretches count as
// either, and points without a value are passed over.
bool OneSummit(const TGrid& Grid, double Sign)
{
    struct TWalk {
        double Sign;
        double Previous = NAN;
        bool Turned = false;
        bool Fits = true;

        void Add(double Value)
        {
            if (!std::isfinite(Value))
                return;
            const double Step = Sign * (Value - Previous); // NaN at the first value
            Fits = Fits && !(Turned && Step > 0);
            Turned = Turned || Step < 0;
            Previous = Value;
        }
    };
    for (int S = Grid.First; S <= Grid.Last; ++S) {
        TWalk Walk{Sign};
        for (int P = 0; P < Grid.Count(S); ++P)
            Walk.Add(Grid.Value(S, P));
        if (!Walk.Fits)
            return false;
    }
    for (int P = 0; P < Grid.Widest; ++P) {
        TWalk Walk{Sign};
        for (int S = Grid.First; S <= Grid.Last; ++S)
            if (Grid.Exists(S, P))
                Walk.Add(Grid.Value(S, P));
        if (!Walk.Fits)
            return false;
    }
    return true;
}

// Whether the drawing looks the same mirrored across the diagonal through the middle of
// Top (the highest points): it reaches as far along the series as across them, and every
// value matches its mirror's within Tolerance, a point without a value one without.
bool LooksRound(const TGrid& Grid, const std::function<bool(TCursorPosition)>& Top,
                double Tolerance)
{
    // The diagonal Series - Point = Offset through their mean.
    int Count = 0, Sum = 0;
    Grid.ForEach([&](TCursorPosition At, double) {
        if (Top(At)) {
            ++Count;
            Sum += At.Series - At.Point;
        }
    });
    if (Count == 0 || Sum % Count != 0)
        return false;
    const int Offset = Sum / Count;
    bool Matches = true;
    Grid.ForEach([&](TCursorPosition At, double Value) {
        const int S = At.Point + Offset, P = At.Series - Offset;
        if (!Grid.Exists(S, P)) {
            Matches = false;
            return;
        }
        const double Mirror = Grid.Value(S, P);
        Matches = Matches && std::isfinite(Value) == std::isfinite(Mirror) &&
                  !(std::abs(Value - Mirror) > Tolerance);
    });
    return Matches;
}

// Where the points of a set lie on the drawing.
struct TPlaces {
    int Count = 0;
    int OnBorder = 0;    // of them on an edge (a line's end)
    int Border = 0;      // points on an edge in all, in the set or not
    int Central = 0;     // of them in the middle third both ways
    int CornersIn = 0;   // corners (a line's ends) in the set
    int Corners = 0;     // corners in all
    int WholeEdges = 0;  // edges with every point in the set
    bool OnWhole = true; // they all lie on those
    bool OneEdge = true; // they all lie on one edge
    bool SameX = true;   // they all have One's X
    bool SameSeries = true;
    TCursorPosition One; // the first of them
};

TPlaces Tally(const TGrid& Grid, const std::function<bool(TCursorPosition)>& In)
{
    // The edges a point lies on: front, back, left, right.
    const auto Edges = [&Grid](TCursorPosition At) {
        return unsigned(At.Series == Grid.First) | unsigned(At.Series == Grid.Last) << 1 |
               unsigned(At.Point == 0) << 2 | unsigned(At.Point == Grid.Count(At.Series) - 1) << 3;
    };
    TPlaces Set;
    unsigned Shared = 15, Whole = 15;
    Grid.ForEach([&](TCursorPosition At, double) {
        const bool Edge = Grid.Ends(At) > 0;
        Set.Border += int(Edge);
        if (!In(At)) {
            Whole &= ~Edges(At);
            return;
        }
        if (Set.Count++ == 0)
            Set.One = At;
        Set.OnBorder += int(Edge);
        Set.Central += int(Grid.Central(At));
        Shared &= Edges(At);
        Set.SameX = Set.SameX && At.Point == Set.One.Point;
        Set.SameSeries = Set.SameSeries && At.Series == Set.One.Series;
    });
    Grid.ForEach([&](TCursorPosition At, double) {
        Set.OnWhole = Set.OnWhole && (!In(At) || (Edges(At) & Whole) != 0);
    });
    Set.OneEdge = Shared != 0;
    Set.WholeEdges = std::popcount(Whole);
    const std::vector<TCursorPosition> Corners = Grid.Corners();
    Set.Corners = int(Corners.size());
    Set.CornersIn = int(std::count_if(Corners.begin(), Corners.end(), In));
    return Set;
}

// Where Set lies, as a sighted person would put it: "in the middle", "at a corner", "all
// round the edges", ...
QString Where(const TGrid& Grid, const TPlaces& Set, const QLocale& Locale)
{
    if (Set.Count == 1)
        switch (Grid.Ends(Set.One)) {
        case 2:
            return QCoreApplication::translate("ChartSummary", "at a corner");
        case 1:
            return Grid.Surface() ? QCoreApplication::translate("ChartSummary", "at an edge")
                                  : QCoreApplication::translate("ChartSummary", "at one end");
        default:
            return Grid.Central(Set.One)
                       ? QCoreApplication::translate("ChartSummary", "in the middle")
                       : QCoreApplication::translate("ChartSummary", "off-centre");
        }
    if (!Grid.Surface()) {
        if (Set.CornersIn == 2)
            return QCoreApplication::translate("ChartSummary", "at both ends");
    } else if (Set.OnBorder == Set.Border) {
        return QCoreApplication::translate("ChartSummary", "all round the edges");
    } else if (Set.OnBorder == Set.Count) {
        if (Set.CornersIn == Set.Count)
            return Set.Count == Set.Corners
                       ? QCoreApplication::translate("ChartSummary", "at the corners")
                   : Set.Count == 2
                       ? QCoreApplication::translate("ChartSummary", "at two corners")
                       : QCoreApplication::translate("ChartSummary", "at three corners");
        if (Set.OneEdge)
            return QCoreApplication::translate("ChartSummary", "along one edge");
        if (Set.OnWhole && Set.WholeEdges == 2)
            return QCoreApplication::translate("ChartSummary", "along two edges");
        if (Set.OnWhole && Set.WholeEdges == 3)
            return QCoreApplication::translate("ChartSummary", "along three edges");
        return QCoreApplication::translate("ChartSummary", "on the edges");
    } else if (Set.SameX) {
        return QCoreApplication::translate("ChartSummary", "along X %1")
            .arg(XText(Set.One.Point, Locale));
    } else if (Set.SameSeries) {
        //: %1 is a series' name: "along Series 10".
        return QCoreApplication::translate("ChartSummary", "along %1")
            .arg(SeriesTitle(Grid.Series(), Set.One.Series));
    }
    if (Set.Central == Set.Count)
        return QCoreApplication::translate("ChartSummary", "in the middle");
    return QCoreApplication::translate("ChartSummary", "at %1 points")
        .arg(Locale.toString(Set.Count));
}

// The shape's name. Top and Bottom are the highest and the lowest points.
QString Shape(const TGrid& Grid, const TPlaces& Top, const TPlaces& Bottom, bool Round)
{
    const bool Surface = Grid.Surface();
    if (OneSummit(Grid, +1)) {
        if (Top.OnBorder == Top.Count)
            return QCoreApplication::translate("ChartSummary", "A slope");
        if (Top.OnBorder > 0)
            return Surface ? QCoreApplication::translate("ChartSummary", "A ridge")
                           : QCoreApplication::translate("ChartSummary", "A slope");
        return !Surface ? QCoreApplication::translate("ChartSummary", "A hump")
               : Round  ? QCoreApplication::translate("ChartSummary", "A round bell")
                        : QCoreApplication::translate("ChartSummary", "A hill");
    }
    if (OneSummit(Grid, -1)) {
        if (Bottom.OnBorder == Bottom.Count)
            return QCoreApplication::translate("ChartSummary", "A slope");
        if (Bottom.OnBorder > 0)
            return Surface ? QCoreApplication::translate("ChartSummary", "A valley")
                           : QCoreApplication::translate("ChartSummary", "A slope");
        return Surface ? QCoreApplication::translate("ChartSummary", "A bowl")
                       : QCoreApplication::translate("ChartSummary", "A dip");
    }
    return Surface ? QCoreApplication::translate("ChartSummary", "An uneven surface")
                   : QCoreApplication::translate("ChartSummary", "An uneven line");
}

// How many steps from Peak the values first fall to Half, going Step at a time (a point, or a
// series, further each step), placed between the points by straight interpolation as the lines
// are drawn; none where they stay above it to the edge, or a point on the way has no value.
std::optional<double> HalfWayFrom(const TGrid& Grid, TCursorPosition Peak, TCursorPosition Step,
                                  double Half)
{
    double Before = Grid.Value(Peak.Series, Peak.Point);
    for (int K = 1;; ++K) {
        const int S = Peak.Series + K * Step.Series, P = Peak.Point + K * Step.Point;
        if (!Grid.Exists(S, P))
            return std::nullopt;
        const double Value = Grid.Value(S, P);
        if (!std::isfinite(Value))
            return std::nullopt;
        if (Value <= Half)
            return K - 1 + (Before - Half) / (Before - Value);
        Before = Value;
    }
}

// The two ways from Peak along one direction: the mean of those that reach Half, or none.
std::optional<double> HalfWidth(const TGrid& Grid, TCursorPosition Peak, TCursorPosition Step,
                                double Half)
{
    const std::optional<double> Ahead = HalfWayFrom(Grid, Peak, Step, Half);
    const std::optional<double> Behind = HalfWayFrom(Grid, Peak, {-Step.Series, -Step.Point}, Half);
    if (Ahead && Behind)
        return (*Ahead + *Behind) / 2;
    return Ahead ? Ahead : Behind;
}

// Where the values fall to half the peak's height, in steps from the peak along the lines
// and across them: " It falls to half its height 8.3 steps from the peak."; empty for a peak
// at or below zero, which has no height to halve.
QString HalfHeight(const TGrid& Grid, TCursorPosition Peak, double High, const QLocale& Locale)
{
    if (!(High > 0))
        return {};
    const double Half = High / 2;
    const auto Steps = [&Locale](double Value) { return Locale.toString(Value, 'f', 1); };
    if (!Grid.Surface()) {
        // A single line runs along a series, or across the series where each has one point.
        const std::optional<double> Along =
            HalfWidth(Grid, Peak,
                      Grid.Last > Grid.First ? TCursorPosition{1, 0} : TCursorPosition{0, 1}, Half);
        if (!Along)
            return QCoreApplication::translate("ChartSummary",
                                               " It stays above half its height to its ends.");
        return QCoreApplication::translate("ChartSummary",
                                           " It falls to half its height %1 steps from the peak.")
            .arg(Steps(*Along));
    }
    const std::optional<double> Along = HalfWidth(Grid, Peak, {0, 1}, Half);
    const std::optional<double> Across = HalfWidth(Grid, Peak, {1, 0}, Half);
    if (Along && Across && Steps(*Along) == Steps(*Across))
        return QCoreApplication::translate("ChartSummary",
                                           " It falls to half its height %1 steps from the peak.")
            .arg(Steps(*Along));
    if (Along && Across)
        return QCoreApplication::translate("ChartSummary",
                                           " It falls to half its height %1 steps from the peak "
                                           "along the lines, %2 across them.")
            .arg(Steps(*Along), Steps(*Across));
    if (Along)
        return QCoreApplication::translate("ChartSummary",
                                           " It falls to half its height %1 steps from the peak "
                                           "along the lines, and stays above half across them.")
            .arg(Steps(*Along));
    if (Across)
        return QCoreApplication::translate("ChartSummary",
                                           " It falls to half its height %1 steps from the peak "
                                           "across the lines, and stays above half along them.")
            .arg(Steps(*Across));
    return QCoreApplication::translate("ChartSummary",
                                       " It stays above half its height out to the edges.");
}

} // namespace

QString ChartSummary(const TChartSnapshot& Snapshot)
{
    const std::span<const TSeriesSnapshot> Series = Snapshot.Series;
    const QLocale& Locale = Snapshot.Locale;
    if (Series.empty())
        return QCoreApplication::translate("ChartSummary", "No lines drawn.");
    const TGrid Grid(Series);
    int Points = 0, Missing = 0;
    double Low = INFINITY;
    Grid.ForEach([&](TCursorPosition, double Value) {
        ++Points;
        Missing += int(!std::isfinite(Value));
        Low = std::isfinite(Value) ? std::min(Low, Value) : Low;
    });
    if (Points == 0)
        return QCoreApplication::translate("ChartSummary", "No points drawn.");
    const std::optional<TCursorPosition> Peak = HighestPoint(Series);
    if (!Peak)
        return QCoreApplication::translate("ChartSummary", "No values drawn.");
    const double High = Grid.Value(Peak->Series, Peak->Point);
    const QString HighText = SpokenValue(High, Locale), LowText = SpokenValue(Low, Locale);
    const QString Gaps =
        Missing == 0   ? QString()
        : Missing == 1 ? QCoreApplication::translate("ChartSummary", "; 1 point has no value")
                       : QCoreApplication::translate("ChartSummary", "; %1 points have no value")
                             .arg(Locale.toString(Missing));
    const QString Named =
        //: The highest point: "11.97 at X 9 of Series 10".
        QCoreApplication::translate("ChartSummary", "%1 at X %2 of %3")
            .arg(HighText, XText(Peak->Point, Locale), SeriesTitle(Series, Peak->Series));
    if (Points - Missing == 1)
        return (Points == 1 ? QCoreApplication::translate("ChartSummary", "A single point: %1%2.")
                            : QCoreApplication::translate("ChartSummary", "A single value: %1%2."))
            .arg(Named, Gaps);
    if (HighText == LowText)
        return QCoreApplication::translate("ChartSummary", "Flat at %1%2.").arg(HighText, Gaps);

    // The highest and the lowest as the listener hears them: values that read the same with
    // two decimals. Those lie within half a hundredth of what they read; only values at the
    // very edge of that are written out to tell.
    const auto Reads = [&](const QString& Text) {
        const double Read = Locale.toDouble(Text);
        return [&Grid, &Locale, Read, Text](TCursorPosition At) {
            const double Value = Grid.Value(At.Series, At.Point);
            // The difference must lie beyond the subtraction's rounding either way.
            const double Off = std::abs(Value - Read) - 0.005,
                         Doubt = 1e-9 + std::abs(Read) * 1e-15;
            return Off < -Doubt || (Off <= Doubt && SpokenValue(Value, Locale) == Text);
        };
    };
    const auto ReadsHigh = Reads(HighText);
    const TPlaces Top = Tally(Grid, ReadsHigh);
    const TPlaces Bottom = Tally(Grid, Reads(LowText));
    const bool Round = Grid.Surface() && LooksRound(Grid, ReadsHigh, (High - Low) / 100);
    //: The shape, where its highest points lie, the highest point, the lowest value, where
    //: the lowest points lie, the points without a value: "A round bell, highest in the
    //: middle: 11.97 at X 9 of Series 10, falling to 0.00 at the corners."
    const QString Glance =
        QCoreApplication::translate("ChartSummary", "%1, highest %2: %3, falling to %4 %5%6.")
            .arg(Shape(Grid, Top, Bottom, Round), Where(Grid, Top, Locale), Named, LowText,
                 Where(Grid, Bottom, Locale), Gaps);
    // How wide it is, for a shape with one summit, which a width describes.
    return OneSummit(Grid, +1) ? Glance + HalfHeight(Grid, *Peak, High, Locale) : Glance;
}
