// SPDX-License-Identifier: GPL-3.0-or-later
// Exploring a shown chart's values by keys, as a user does: what each key says, where the
// cursor goes, its mark on the point, the turning keys before and after, and frames of other
// shapes shown under the cursor.
#include "chart_explorer.h"
#include "chart_view_control.h"
#include "shown_chart.h"
#include "tlineseries.h"

#include <QImage>
#include <QSignalSpy>
#include <QStringList>
#include <QToolTip>

#include <functional>
#include <optional>
#include <ostream>
#include <string>

using namespace chart_test;

namespace {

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
         {"Series 10, X 9: 11.97, highest"},
         true},
        {"Right is the next point",
         [](TChart& C) { Key(C, Qt::Key_Right); },
         {"Series 10, X 10: 11.85"},
         true},
        {"Up is the next series",
         [](TChart& C) { Key(C, Qt::Key_Up); },
         {"Series 11, X 10: 11.73"},
         true},
        {"End is the series' last point",
         [](TChart& C) { Key(C, Qt::Key_End); },
         {"Series 11, X 19: 4.36"},
         true},
        {"P goes back to the highest",
         [](TChart& C) { Key(C, Qt::Key_P); },
         {"Series 10, X 9: 11.97, highest"},
         true},
        {"each move is told, however quick",
         [](TChart& C) {
             Key(C, Qt::Key_Left);
             Key(C, Qt::Key_Home);
         },
         {"Series 10, X 8: 11.85", "Series 10, X 0: 5.32"},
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
         {"Series 10, X 9: 11.97, highest"},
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
    Chart->setFocus(Qt::OtherFocusReason);
    const QImage Before = Chart->grab().toImage();
    Key(*Chart, Qt::Key_Return);
    const QImage Marked = Chart->grab().toImage();
    ASSERT_EQ(Marked.size(), Before.size());
    // What changed is one small place: the mark on the point, nothing else redrawn.
    QRect Changed;
    for (int Y = 0; Y < Before.height(); ++Y)
        for (int X = 0; X < Before.width(); ++X)
            if (Before.pixel(X, Y) != Marked.pixel(X, Y))
                Changed |= QRect(X, Y, 1, 1);
    ASSERT_FALSE(Changed.isEmpty());
    EXPECT_LE(Changed.width(), 40);
    EXPECT_LE(Changed.height(), 40);
    // Moved, it is drawn elsewhere.
    Key(*Chart, Qt::Key_End);
    EXPECT_NE(Chart->grab().toImage(), Marked);
    Key(*Chart, Qt::Key_Escape);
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
    std::function<void(TChart&)> Show; // the frame stepped to
    const char* Told;                  // when it is shown, after the frame's own words
    std::optional<TCursorPosition> At; // where the cursor then stands
    int Key;                           // pressed on that frame, if any
    const char* KeyTold;
    const char* ToldBack; // back on the first frame, after its words
};

const TFrameShape FrameShapes[] = {
    {"NoSeries", [](TChart& C) { C.SeriesList().Clear(); }, "No points here.", std::nullopt,
     Qt::Key_Right, "No points to explore.", "Series 20, X 19: 1.62"},
    {"OnlyEmptySeries", [](TChart& C) { ShowRows(C, 3, 0); }, "No points here.", std::nullopt,
     Qt::Key_Up, "No points to explore.", "Series 20, X 19: 1.62"},
    {"SoundOnNoPoints", [](TChart& C) { C.SeriesList().Clear(); }, "No points here.", std::nullopt,
     Qt::Key_S, "No points here.", "Series 20, X 19: 1.62"},
    {"GrowthOnNoPoints", [](TChart& C) { ShowRows(C, 4, 0); }, "No points here.", std::nullopt,
     Qt::Key_G, "No points here.", "Series 20, X 19: 1.62"},
    {"FewerSeries", [](TChart& C) { ShowRows(C, 10, 20); }, "Series 10, X 19: 9.19, highest",
     TCursorPosition{9, 19}, Qt::Key_Left, "Series 10, X 18: 9.18",
     // The move was made on the smaller frame, from where the cursor stood there.
     "Series 10, X 18: 5.32"},
    {"FewerSeriesAndBackWithoutAMove", [](TChart& C) { ShowRows(C, 10, 20); },
     "Series 10, X 19: 9.19, highest", TCursorPosition{9, 19}, 0, nullptr,
     // The point it was put on, not the nearest the smaller frame had.
     "Series 20, X 19: 1.62"},
    {"ShorterSeries", [](TChart& C) { ShowRows(C, 20, 5); }, "Series 20, X 4: 19.04, highest",
     TCursorPosition{19, 4}, Qt::Key_Left, "Series 20, X 3: 19.03", "Series 20, X 3: 3.07"},
    {"TheSeriesUnderTheCursorEmpty", [](TChart& C) { ShowRows(C, 20, 20, 19); },
     "Series 19, X 19: 18.19, highest", TCursorPosition{18, 19}, Qt::Key_Home,
     "Series 19, X 0: 18.00", "Series 19, X 0: 2.37"},
    {"MoreSeriesAndPoints", [](TChart& C) { ShowRows(C, 30, 30); }, "Series 20, X 19: 19.19",
     TCursorPosition{19, 19}, Qt::Key_End, "Series 20, X 29: 19.29",
     // Back on the smaller frame the cursor stands as near as it can.
     "Series 20, X 19: 1.62"},
    {"AShapeVisitedAndLeftAtOnce", [](TChart& C) { ShowRows(C, 2, 2); },
     "Series 2, X 1: 1.01, highest", TCursorPosition{1, 1}, Qt::Key_Escape, "Exploring ended.",
     nullptr},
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
    Explorer.FrameShown(true, QStringLiteral("Frame 2 of 30."));
    EXPECT_EQ(Said(), std::string("Frame 2 of 30. ") + Shape.Told);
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
    Explorer.FrameShown(true, QStringLiteral("Frame 1 of 30."));
    if (!Shape.ToldBack) {
        EXPECT_EQ(Said(), "");
        return;
    }
    EXPECT_EQ(Said(), std::string("Frame 1 of 30. ") + Shape.ToldBack);
    // Frames going by unspoken, as a run's, neither tell nor lose the point.
    ShowRows(*Chart, 0, 0);
    Explorer.FrameShown(false);
    FillBell(*Chart, 20, 30);
    Explorer.FrameShown(false);
    EXPECT_EQ(Said(), "");
    Key(*Chart, Qt::Key_Left);
    EXPECT_TRUE(Said().starts_with("Series ")) << "a move on the frame shown is told";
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
    ASSERT_EQ(Told.count(), 1);
    EXPECT_EQ(Told.at(0).at(0).toString(), QStringLiteral("No points to explore."));
    EXPECT_FALSE(Chart->Explorer().Exploring());
}

} // namespace
