// SPDX-License-Identifier: GPL-3.0-or-later
// Exploring a shown chart's values by keys, as a user does: what each key says, where the
// cursor goes, its mark on the point, and the turning keys before and after.
#include "chart_explorer.h"
#include "chart_view_control.h"
#include "shown_chart.h"

#include <QImage>
#include <QSignalSpy>
#include <QStringList>

#include <functional>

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

// The expected values follow 30 * exp(-(x * x + y * y) / 100) / sqrt(2 * pi), with x and y counted
// from the peak. One point away gives 11.85, one series and one point away 11.73, and one series
// and ten points away 4.36.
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
             // Both moves are made without a pause and both must be told, unlike quick zooming or
             // turning, which is told once for the whole gesture.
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
    // Inserting or reordering steps changes what later ones expect: the 125 percent set by plus is
    // still in the text told after Escape.
    for (const TExploreStep& Step : Steps) {
        SCOPED_TRACE(Step.Name);
        Told.clear();
        Step.Keys(*Chart);
        // Waiting past the settle time lets a late view announcement arrive within its own step,
        // and gives an unwanted one the chance to show up where nothing is expected.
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

} // namespace
