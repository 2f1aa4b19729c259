// SPDX-License-Identifier: GPL-3.0-or-later
// Exploring a shown chart's values by keys, as a user does: what each key says, where the
// cursor goes, its mark on the point, the turning keys before and after, and frames of other
// shapes shown under the cursor.
#include "bell_animation.h"
#include "chart_explorer.h"
#include "chart_view_control.h"
#include "shown_chart.h"
#include "tlineseries.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QStringList>
#include <QToolTip>

#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

using namespace chart_test;

namespace {

// Real key presses go to a shown chart, and the tests check its announcements, its exploring state
// and its pixels. A step holds the keys to press, the texts expected from them and whether
// exploring goes on afterwards. The steps run in order on one chart, so the cursor, the zoom and
// the rotation left by one step are where the next begins. Cursor moves are announced at once, one
// by one, while a change of view is announced only after the keys have rested.
struct TExploreStep {
    const char* Name;
    std::function<void(TChart&)> Keys;
    QStringList Told; // in order, once the keys rest
    bool Exploring;   // afterwards
};

void Key(TChart& Chart, Qt::Key Pressed, Qt::KeyboardModifiers Modifiers = Qt::NoModifier)
{
    QTest::keyClick(&Chart, Pressed, Modifiers);
}

TEST(ChartExplorer, KeysMoveTheCursorAndEachMoveIsToldInTheChartsTerms)
{
    // The program's last frame at size 20: the peak 11.97 at series 10, X 9.
    const auto Chart = ShownChart();
    Chart->setFocus(Qt::OtherFocusReason);
    QSignalSpy Told(Chart.get(), &TChart::Announcement);
    const TExploreStep Steps[] = {
        {"Return starts on the highest point",
         [](TChart& C) { Key(C, Qt::Key_Return); },
         {"11.97, highest, Series 10, X 9"},
         true},
        {"Right is the next point",
         [](TChart& C) { Key(C, Qt::Key_Right); },
         {"11.85, Series 10, X 10"},
         true},
        {"Up is the next series",
         [](TChart& C) { Key(C, Qt::Key_Up); },
         {"11.73, Series 11, X 10"},
         true},
        {"End is the series' last point",
         [](TChart& C) { Key(C, Qt::Key_End); },
         {"4.36, Series 11, X 19"},
         true},
        {"P goes back to the highest",
         [](TChart& C) { Key(C, Qt::Key_P); },
         {"11.97, highest, Series 10, X 9"},
         true},
        {"each move is told, however quick",
         [](TChart& C) {
             Key(C, Qt::Key_Left);
             Key(C, Qt::Key_Home);
         },
         {"11.85, Series 10, X 8", "5.32, Series 10, X 0"},
         true},
        {"keys with Alt or Super are left to others",
         [](TChart& C) {
             Key(C, Qt::Key_Right, Qt::AltModifier);
             Key(C, Qt::Key_Up, Qt::MetaModifier);
         },
         {},
         true},
        {"plus still zooms",
         [](TChart& C) { Key(C, Qt::Key_Plus); },
         {"Rotation 345 degrees, elevation 345, zoom 125 percent."},
         true},
        {"Escape stops", [](TChart& C) { Key(C, Qt::Key_Escape); }, {"Exploring ended."}, false},
        {"then Right turns the view again",
         [](TChart& C) { Key(C, Qt::Key_Right); },
         {"Rotation 350 degrees, elevation 345, zoom 125 percent."},
         false},
        {"Return again starts where the highest point is",
         [](TChart& C) { Key(C, Qt::Key_Enter, Qt::KeypadModifier); },
         {"11.97, highest, Series 10, X 9"},
         true},
        {"and Return stops",
         [](TChart& C) { Key(C, Qt::Key_Return); },
         {"Exploring ended."},
         false},
    };
    for (const TExploreStep& Step : Steps) {
        SCOPED_TRACE(Step.Name);
        Told.clear();
        Step.Keys(*Chart);
        QTest::qWait(TViewLimits::SettleMs + 100);
        QStringList Texts;
        for (const QList<QVariant>& Signal : std::as_const(Told))
            Texts << Signal.at(0).toString();
        EXPECT_EQ(Texts, Step.Told);
        EXPECT_EQ(Chart->Explorer().Exploring(), Step.Exploring);
    }
}

TEST(ChartExplorer, TheMarkIsDrawnOnThePointAndGoesWhenExploringEnds)
{
    const auto Chart = ShownChart();
    // The focus is set before the first picture, so the focus frame is in both pictures and does
    // not count as a change.
    Chart->setFocus(Qt::OtherFocusReason);
    const QImage Before = Chart->grab().toImage();
    Key(*Chart, Qt::Key_Return);
    const QImage Marked = Chart->grab().toImage();
    ASSERT_EQ(Marked.size(), Before.size());
    // What changed is one small place: the mark on the point, nothing else redrawn.
    QRect Changed;
    // Changed grows into the box around all differing pixels. A single stray pixel far from the
    // mark would stretch it beyond the 40 pixels allowed below.
    for (int Y = 0; Y < Before.height(); ++Y)
        for (int X = 0; X < Before.width(); ++X)
            if (Before.pixel(X, Y) != Marked.pixel(X, Y))
                Changed |= QRect(X, Y, 1, 1);
    // An empty box would pass both size limits, so a mark that was never drawn has to be caught
    // first.
    ASSERT_FALSE(Changed.isEmpty());
    EXPECT_LE(Changed.width(), 40);
    EXPECT_LE(Changed.height(), 40);
    // Moved, it is drawn elsewhere.
    Key(*Chart, Qt::Key_End);
    EXPECT_NE(Chart->grab().toImage(), Marked);
    Key(*Chart, Qt::Key_Escape);
    // The whole picture must match, which shows that the mark left nothing behind and that End
    // moved the cursor without turning the view.
    EXPECT_EQ(Chart->grab().toImage(), Before);
}

// Zoomed in, the cursor's point may lie out of sight: the view follows it there, as far as the
// box reaches, and its mark and readout stand on it.
TEST(ChartExplorer, ZoomedInTheViewFollowsTheCursorsPoint)
{
    for (const int Zoom : {200, 400}) {
        SCOPED_TRACE(Zoom);
        const auto Chart = ShownChart();
        Chart->SetZoom(Zoom);
        Chart->setFocus(Qt::OtherFocusReason);
        QSignalSpy Told(Chart.get(), &TChart::Announcement);
        const std::pair<const char*, Qt::Key> Moves[] = {
            {"Return, on the peak", Qt::Key_Return},
            {"End, the series' last point", Qt::Key_End},
            {"Page Down, ten series nearer", Qt::Key_PageDown},
            {"Home, its first point", Qt::Key_Home},
            {"Page Up, ten series back", Qt::Key_PageUp},
            {"Page Up again, the farthest", Qt::Key_PageUp},
        };
        QPoint LastPan(Chart->HorizOffset(), Chart->VertOffset());
        int Moved = 0;
        for (const auto& [Name, Pressed] : Moves) {
            SCOPED_TRACE(Name);
            Told.clear();
            Key(*Chart, Pressed);
            ASSERT_EQ(Told.size(), 1);
            // In sight: the readout beside the mark reads what was told.
            ASSERT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text(), Told.at(0).at(0).toString());
            const QPoint Pan(Chart->HorizOffset(), Chart->VertOffset());
            Moved += Pan != LastPan ? 1 : 0;
            LastPan = Pan;
        }
        EXPECT_GE(Moved, 2) << "the view never had to follow";
        // Out of exploring the view stays where the cursor took it.
        Key(*Chart, Qt::Key_Escape);
        EXPECT_EQ(QPoint(Chart->HorizOffset(), Chart->VertOffset()), LastPan);
    }
}

// The series as rows of values, each point S + P / 100 (series S, point P): a frame of another
// shape than the bell before it.
void ShowRows(TChart& Chart, int Series, int Points, int EmptySeries = -1)
{
    Chart.SeriesList().Clear();
    for (int S = 0; S < Series; ++S) {
        TLineSeries* Line = Chart.Model().CreateLineSeries();
        Line->SetParentChart(&Chart.Model());
        if (S != EmptySeries)
            for (int P = 0; P < Points; ++P)
                Line->AddY(S + P / 100.0, QString(), Red);
    }
}

struct TFrameShape {
    const char* Name;
    std::function<void(TChart&)> Show; // the frame stepped to, frame 2
    const char* Told;                  // when it is shown
    std::optional<TCursorPosition> At; // where the cursor then stands
    int Key;                           // pressed on that frame, if any
    const char* KeyTold;
    const char* ToldBack; // back on the first frame
};

// A step in time says the frame, then the value; the place too where the cursor stands
// elsewhere than when it was last told.
const TFrameShape FrameShapes[] = {
    {"NoSeries", [](TChart& C) { C.SeriesList().Clear(); }, "Frame 2. No points here.",
     std::nullopt, Qt::Key_Right, "No points to explore.",
     "Frame 1, 1.62, lowest, Series 20, X 19"},
    {"OnlyEmptySeries", [](TChart& C) { ShowRows(C, 3, 0); }, "Frame 2. No points here.",
     std::nullopt, Qt::Key_Up, "No points to explore.", "Frame 1, 1.62, lowest, Series 20, X 19"},
    {"SoundOnNoPoints", [](TChart& C) { C.SeriesList().Clear(); }, "Frame 2. No points here.",
     std::nullopt, Qt::Key_S, "No points here.", "Frame 1, 1.62, lowest, Series 20, X 19"},
    {"GrowthOnNoPoints", [](TChart& C) { ShowRows(C, 4, 0); }, "Frame 2. No points here.",
     std::nullopt, Qt::Key_G, "No points here.", "Frame 1, 1.62, lowest, Series 20, X 19"},
    {"FewerSeries", [](TChart& C) { ShowRows(C, 10, 20); },
     "Frame 2, 9.19, highest, Series 10, X 19", TCursorPosition{9, 19}, Qt::Key_Left,
     "9.18, Series 10, X 18",
     // The move was made on the smaller frame, from where the cursor stood there; back on the
     // first frame it stands where it was last told, and says the value alone.
     "Frame 1, 5.32"},
    {"FewerSeriesAndBackWithoutAMove", [](TChart& C) { ShowRows(C, 10, 20); },
     "Frame 2, 9.19, highest, Series 10, X 19", TCursorPosition{9, 19}, 0, nullptr,
     // The point it was put on, not the nearest the smaller frame had.
     "Frame 1, 1.62, lowest, Series 20, X 19"},
    {"ShorterSeries", [](TChart& C) { ShowRows(C, 20, 5); },
     "Frame 2, 19.04, highest, Series 20, X 4", TCursorPosition{19, 4}, Qt::Key_Left,
     "19.03, Series 20, X 3", "Frame 1, 3.07"},
    {"TheSeriesUnderTheCursorEmpty", [](TChart& C) { ShowRows(C, 20, 20, 19); },
     "Frame 2, 18.19, highest, Series 19, X 19", TCursorPosition{18, 19}, Qt::Key_Home,
     "18.00, Series 19, X 0", "Frame 1, 2.37"},
    {"MoreSeriesAndPoints", [](TChart& C) { ShowRows(C, 30, 30); },
     // Where it was told last: the value alone.
     "Frame 2, 19.19", TCursorPosition{19, 19}, Qt::Key_End, "19.29, Series 20, X 29",
     // Back on the smaller frame the cursor stands as near as it can.
     "Frame 1, 1.62, lowest, Series 20, X 19"},
    {"AShapeVisitedAndLeftAtOnce", [](TChart& C) { ShowRows(C, 2, 2); },
     "Frame 2, 1.01, highest, Series 2, X 1", TCursorPosition{1, 1}, Qt::Key_Escape,
     "Exploring ended.", nullptr},
};

void PrintTo(const TFrameShape& Shape, std::ostream* Out)
{
    *Out << Shape.Name;
}

class TExploredFrames : public testing::TestWithParam<TFrameShape> {};

// A frame stepped to while exploring may hold fewer series or points than the one the cursor
// was put on, or none: the cursor says what stands there, keeps the point it was put on for
// the frames that have it, and goes on working.
TEST_P(TExploredFrames, EachShapeIsToldAndTheCursorKeepsWorking)
{
    const TFrameShape& Shape = GetParam();
    const auto Chart = ShownChart();
    Chart->setFocus(Qt::OtherFocusReason);
    TChartExplorer& Explorer = Chart->Explorer();
    Key(*Chart, Qt::Key_Return);
    Key(*Chart, Qt::Key_End);
    Key(*Chart, Qt::Key_PageUp);
    ASSERT_EQ(Explorer.Position(), (TCursorPosition{19, 19}));

    QSignalSpy Told(Chart.get(), &TChart::Announcement);
    // What was told since the last call, each text after a bar.
    const auto Said = [&Told] {
        std::string Texts;
        for (const QList<QVariant>& Signal : std::as_const(Told))
            Texts += (Texts.empty() ? "" : " | ") + Signal.at(0).toString().toStdString();
        Told.clear();
        return Texts;
    };
    Shape.Show(*Chart);
    Chart->repaint();
    Explorer.FrameShown(true, QStringLiteral("Frame 2"));
    EXPECT_EQ(Said(), Shape.Told);
    EXPECT_EQ(Explorer.Position(), Shape.At);
    EXPECT_TRUE(Explorer.Exploring());
    // The mark is drawn where the cursor stands, or nowhere.
    EXPECT_FALSE(Chart->grab().isNull());

    if (Shape.Key != 0) {
        Key(*Chart, Qt::Key(Shape.Key));
        EXPECT_EQ(Said(), Shape.KeyTold);
    }

    FillBell(*Chart, 20, 30);
    Chart->repaint();
    Explorer.FrameShown(true, QStringLiteral("Frame 1"));
    if (!Shape.ToldBack) {
        EXPECT_EQ(Said(), "");
        return;
    }
    EXPECT_EQ(Said(), Shape.ToldBack);
    // Frames going by unspoken, as a run's, neither tell nor lose the point.
    ShowRows(*Chart, 0, 0);
    Explorer.FrameShown(false);
    FillBell(*Chart, 20, 30);
    Explorer.FrameShown(false);
    EXPECT_EQ(Said(), "");
    Key(*Chart, Qt::Key_Down);
    EXPECT_NE(Said().find(", Series "), std::string::npos) << "a move on the frame shown is told";
    EXPECT_TRUE(Explorer.Exploring());
}

INSTANTIATE_TEST_SUITE_P(Shapes, TExploredFrames, testing::ValuesIn(FrameShapes),
                         [](const testing::TestParamInfo<TFrameShape>& Info) {
                             return std::string(Info.param.Name);
                         });

TEST(ChartExplorer, AnEmptyChartHasNothingToExplore)
{
    const auto Chart = ShownChart();
    Chart->SeriesList().Clear();
    Chart->setFocus(Qt::OtherFocusReason);
    QSignalSpy Told(Chart.get(), &TChart::Announcement);
    Key(*Chart, Qt::Key_Return);
    // The text is told during the key press, so no wait is needed. The count is asserted first
    // because the next line reads the first entry.
    ASSERT_EQ(Told.count(), 1);
    EXPECT_EQ(Told.at(0).at(0).toString(), QStringLiteral("No points to explore."));
    EXPECT_FALSE(Chart->Explorer().Exploring());
}

// What the chart announced since the spy was last cleared, in order.
QStringList Announced(QSignalSpy& Told)
{
    QStringList Texts;
    for (const QList<QVariant>& Signal : std::as_const(Told))
        Texts << Signal.at(0).toString();
    Told.clear();
    return Texts;
}

// An auto-repeated press of a key held down, as the window system sends it.
void Repeat(TChart& Chart, Qt::Key Key)
{
    QKeyEvent Release(QEvent::KeyRelease, Key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&Chart, &Release);
    QKeyEvent Press(QEvent::KeyPress, Key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&Chart, &Press);
}

struct TEdgeStep {
    const char* Name;
    std::function<void(TChart&)> Keys;
    QStringList Told;
    double EdgePan; // where the edge's sound was; NaN: none played
};

// At an edge the cursor says so once a press and plays a short sound on the edge's side; a key
// held there is silent, and one held up to the edge tells each point, then the edge once.
TEST(ChartExplorer, AnEdgeIsToldOnceAPressWithItsSoundAndAHeldKeyThereIsSilent)
{
    const auto Chart = ShownChart();
    Chart->setFocus(Qt::OtherFocusReason);
    TChartExplorer& Explorer = Chart->Explorer();
    QSignalSpy Told(Chart.get(), &TChart::Announcement);
    const TEdgeStep Steps[] = {
        {"Return, End",
         [](TChart& C) {
             Key(C, Qt::Key_Return);
             Key(C, Qt::Key_End);
         },
         {"11.97, highest, Series 10, X 9", "4.40, Series 10, X 19"},
         NAN},
        {"Right at the end", [](TChart& C) { Key(C, Qt::Key_Right); }, {"End of line."}, 1},
        {"Right pressed again", [](TChart& C) { Key(C, Qt::Key_Right); }, {"End of line."}, 1},
        {"Right held there",
         [](TChart& C) {
             QTest::keyPress(&C, Qt::Key_Right);
             for (int I = 0; I < 5; ++I)
                 Repeat(C, Qt::Key_Right);
             QTest::keyRelease(&C, Qt::Key_Right);
         },
         {"End of line."},
         1},
        {"Right held where the window system does not mark the repeats",
         [](TChart& C) {
             QTest::keyPress(&C, Qt::Key_Right);
             for (int I = 0; I < 3; ++I) {
                 QTest::keyRelease(&C, Qt::Key_Right);
                 QTest::keyPress(&C, Qt::Key_Right);
             }
             QTest::keyRelease(&C, Qt::Key_Right);
         },
         {"End of line."},
         1},
        {"Right lifted and pressed again a moment later",
         [](TChart& C) {
             QTest::keyPress(&C, Qt::Key_Right);
             QTest::keyRelease(&C, Qt::Key_Right);
             QTest::qWait(100);
             QTest::keyPress(&C, Qt::Key_Right);
             QTest::keyRelease(&C, Qt::Key_Right);
         },
         {"End of line.", "End of line."},
         1},
        {"Left held from X 17 up to the start and beyond",
         [](TChart& C) {
             for (int I = 0; I < 2; ++I)
                 Key(C, Qt::Key_Left);
             QTest::keyPress(&C, Qt::Key_Home);
             QTest::keyRelease(&C, Qt::Key_Home);
             QTest::keyPress(&C, Qt::Key_Right);
             Repeat(C, Qt::Key_Left);
             for (int I = 0; I < 4; ++I)
                 Repeat(C, Qt::Key_Left);
         },
         {"5.32, Series 10, X 18", "6.31, Series 10, X 17", "5.32, Series 10, X 0",
          "6.31, Series 10, X 1", "5.32, Series 10, X 0", "Start of line."},
         -1},
        {"Page Up to the back, then Up",
         [](TChart& C) {
             Key(C, Qt::Key_PageUp);
             Key(C, Qt::Key_Up);
         },
         {"1.96, Series 20, X 0", "Last series."},
         0},
        {"Page Down twice to the front, then Page Down",
         [](TChart& C) {
             Key(C, Qt::Key_PageDown);
             Key(C, Qt::Key_PageDown);
             Key(C, Qt::Key_PageDown);
         },
         {"5.32, Series 10, X 0", "2.37, Series 1, X 0", "First series."},
         0},
        {"P never meets an edge",
         [](TChart& C) {
             Key(C, Qt::Key_P);
             Key(C, Qt::Key_P);
         },
         {"11.97, highest, Series 10, X 9", "11.97, highest, Series 10, X 9"},
         NAN},
    };
    for (const TEdgeStep& Step : Steps) {
        SCOPED_TRACE(Step.Name);
        // A hand lifts a key for longer than a held key's repeat takes.
        QTest::qWait(50);
        const std::vector<float> Before = Explorer.LastSound();
        Step.Keys(*Chart);
        QStringList Said = Announced(Told);
        // Without a sound output the first sound says so, once.
        Said.removeAll(QStringLiteral("No sound output."));
        EXPECT_EQ(Said, Step.Told);
        if (std::isnan(Step.EdgePan))
            EXPECT_EQ(Explorer.LastSound(), Before);
        else
            EXPECT_EQ(Explorer.LastSound(), SonifyEdge(Step.EdgePan));
    }
}

// The values the chart shows, series by series.
TGrid ShownValues(const TChart& Chart)
{
    TGrid Grid;
    for (const TSeriesSnapshot& Series : Chart.Snapshot().Series)
        Grid.emplace_back(Series.Values.begin(), Series.Values.end());
    return Grid;
}

struct TSoundStep {
    const char* Name;
    std::function<void(TChart&)> Before; // keys before the one that plays
    Qt::Key Plays;
    Qt::KeyboardModifiers Modifiers;
    QStringList Told;           // what the keys said
    std::vector<double> Values; // the notes, in order
    std::vector<double> Pans;   // where each sounds
    std::size_t Line;           // the notes' pace: a line of this many at the speed
    double Speed;
    bool OwnRange;
};

std::vector<double> Along(const TGrid& Grid, int Series, int From, int To)
{
    std::vector<double> Values;
    for (int P = From; From <= To ? P <= To : P >= To; P += From <= To ? 1 : -1)
        Values.push_back(Grid[std::size_t(Series)][std::size_t(P)]);
    return Values;
}

std::vector<double> PansAlong(int From, int To)
{
    std::vector<double> Pans;
    for (int P = From; From <= To ? P <= To : P >= To; P += From <= To ? 1 : -1)
        Pans.push_back(PanAt(std::size_t(P), 20));
    return Pans;
}

std::vector<double> Across(const TGrid& Grid, int Point)
{
    std::vector<double> Values;
    for (const std::vector<double>& Row : Grid)
        Values.push_back(Row[std::size_t(Point)]);
    return Values;
}

std::vector<double> GrowthAt(int Series, int Point)
{
    std::vector<double> Values;
    for (int A = 1; A <= 30; ++A)
        Values.push_back(BellHeight(A, Series - 9, Point - 9));
    return Values;
}

// The sounds start where the cursor is: S to the line's end, Shift+S to its start (the whole
// line that way from the other end when the cursor is at that end), C across the lines at the
// cursor's X, G the point through the run; at the line's own pace, faster or slower by F and
// Shift+F, and on the chart's scale or, after R, over the sound's own values.
TEST(ChartExplorer, TheSoundsFollowTheCursorAtTheirSpeedAndPitch)
{
    const auto Chart = ShownChart();
    Chart->setFocus(Qt::OtherFocusReason);
    Chart->SetGrowthSource([](TCursorPosition At) { return GrowthAt(At.Series, At.Point); });
    TChartExplorer& Explorer = Chart->Explorer();
    QSignalSpy Told(Chart.get(), &TChart::Announcement);
    Key(*Chart, Qt::Key_Return);
    Key(*Chart, Qt::Key_Left);
    ASSERT_EQ(Explorer.Position(), (TCursorPosition{9, 8}));
    const auto None = [](TChart&) {};
    const TGrid Grid = ShownValues(*Chart);
    const std::vector<double> AtX8(20, PanAt(8, 20));
    const TSoundStep Steps[] = {
        {"S from X 8 to the end",
         None,
         Qt::Key_S,
         Qt::NoModifier,
         {},
         Along(Grid, 9, 8, 19),
         PansAlong(8, 19),
         20,
         1,
         false},
        {"Shift+S from X 8 to the start",
         None,
         Qt::Key_S,
         Qt::ShiftModifier,
         {},
         Along(Grid, 9, 8, 0),
         PansAlong(8, 0),
         20,
         1,
         false},
        {"C across the lines at X 8",
         None,
         Qt::Key_C,
         Qt::NoModifier,
         {},
         Across(Grid, 8),
         AtX8,
         20,
         1,
         false},
        {"G the point through the run",
         None,
         Qt::Key_G,
         Qt::NoModifier,
         {},
         GrowthAt(9, 8),
         std::vector<double>(30, PanAt(8, 20)),
         30,
         1,
         false},
        {"S at the end: the whole line",
         [](TChart& C) { Key(C, Qt::Key_End); },
         Qt::Key_S,
         Qt::NoModifier,
         {"4.40, Series 10, X 19"},
         Along(Grid, 9, 0, 19),
         PansAlong(0, 19),
         20,
         1,
         false},
        {"Shift+S at the start: the whole line back",
         [](TChart& C) { Key(C, Qt::Key_Home); },
         Qt::Key_S,
         Qt::ShiftModifier,
         {"5.32, Series 10, X 0"},
         Along(Grid, 9, 19, 0),
         PansAlong(19, 0),
         20,
         1,
         false},
        {"F twice: twice as fast",
         [](TChart& C) {
             Key(C, Qt::Key_F);
             Key(C, Qt::Key_F);
             Key(C, Qt::Key_F);
         },
         Qt::Key_S,
         Qt::NoModifier,
         {"Sound speed 1.5 times.", "Sound speed 2 times.", "Sound speed 2 times."},
         Along(Grid, 9, 0, 19),
         PansAlong(0, 19),
         20,
         2,
         false},
        {"Shift+F four times: half as fast",
         [](TChart& C) {
             for (int I = 0; I < 5; ++I)
                 QTest::keyClick(&C, Qt::Key_F, Qt::ShiftModifier);
         },
         Qt::Key_S,
         Qt::NoModifier,
         {"Sound speed 1.5 times.", "Sound speed 1 times.", "Sound speed 0.75 times.",
          "Sound speed 0.5 times.", "Sound speed 0.5 times."},
         Along(Grid, 9, 0, 19),
         PansAlong(0, 19),
         20,
         0.5,
         false},
        {"R: over the line's own values",
         [](TChart& C) { Key(C, Qt::Key_R); },
         Qt::Key_S,
         Qt::NoModifier,
         {"Pitch over each sound's own lowest to highest value."},
         Along(Grid, 9, 0, 19),
         PansAlong(0, 19),
         20,
         0.5,
         true},
        {"and C over the column's own",
         None,
         Qt::Key_C,
         Qt::NoModifier,
         {},
         Across(Grid, 0),
         std::vector<double>(20, -1),
         20,
         0.5,
         true},
        {"R again: the chart's scale",
         [](TChart& C) { Key(C, Qt::Key_R); },
         Qt::Key_C,
         Qt::NoModifier,
         {"Pitch on the chart's scale."},
         Across(Grid, 0),
         std::vector<double>(20, -1),
         20,
         0.5,
         false},
    };
    for (const TSoundStep& Step : Steps) {
        SCOPED_TRACE(Step.Name);
        Told.clear();
        Step.Before(*Chart);
        QTest::keyClick(Chart.get(), Step.Plays, Step.Modifiers);
        QStringList Said = Announced(Told);
        // Without a sound output the first sound says so, once.
        Said.removeAll(QStringLiteral("No sound output."));
        EXPECT_EQ(Said, Step.Told);
        EXPECT_EQ(Explorer.SoundSpeed(), Step.Speed);
        const TToneRange Range = Step.OwnRange ? OwnRange(Step.Values) : TToneRange{0, 20};
        EXPECT_EQ(Explorer.LastSound(),
                  SonifyNotes(Step.Values, Step.Pans, Range, NoteSeconds(Step.Line, Step.Speed)));
    }
}

TEST(ChartExplorer, HSaysTheExploringKeys)
{
    const auto Chart = ShownChart();
    Chart->setFocus(Qt::OtherFocusReason);
    QSignalSpy Told(Chart.get(), &TChart::Announcement);
    Key(*Chart, Qt::Key_H);
    EXPECT_EQ(Announced(Told), QStringList()) << "not while the keys turn the view";
    Key(*Chart, Qt::Key_Return);
    Told.clear();
    Key(*Chart, Qt::Key_H);
    EXPECT_EQ(Announced(Told), QStringList{ExploringKeysText()});
    for (const char* Named : {"arrow keys", "Home and End", "Page Up", "P to", "S plays", "Shift+S",
                              "C across", "G the", "F and Shift+F", "R switches", "Escape"})
        EXPECT_TRUE(ExploringKeysText().contains(QLatin1StringView(Named))) << Named;
}

// Go to: the cursor lands on the point asked for, or the nearest the frame has, exploring,
// and says where with what leads it.
TEST(ChartExplorer, GoToLandsOnThePointAndSaysWhereItIs)
{
    const auto Chart = ShownChart();
    Chart->setFocus(Qt::OtherFocusReason);
    TChartExplorer& Explorer = Chart->Explorer();
    QSignalSpy Told(Chart.get(), &TChart::Announcement);
    Explorer.GoTo({2, 5}, QStringLiteral("Frame 30"));
    EXPECT_TRUE(Explorer.Exploring());
    EXPECT_EQ(Explorer.Position(), (TCursorPosition{2, 5}));
    EXPECT_EQ(Announced(Told), QStringList{"Frame 30, 6.25, Series 3, X 5"});
    Explorer.GoTo({40, 40});
    EXPECT_EQ(Explorer.Position(), (TCursorPosition{19, 19}));
    EXPECT_EQ(Announced(Told), QStringList{"1.62, lowest, Series 20, X 19"});
}

} // namespace
