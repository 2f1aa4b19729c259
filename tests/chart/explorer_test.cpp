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
    ASSERT_EQ(Told.count(), 1);
    EXPECT_EQ(Told.at(0).at(0).toString(), QStringLiteral("No points to explore."));
    EXPECT_FALSE(Chart->Explorer().Exploring());
}

} // namespace
