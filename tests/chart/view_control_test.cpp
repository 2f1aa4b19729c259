// SPDX-License-Identifier: GPL-3.0-or-later
// Turning and zooming the chart's 3-D view by mouse, wheel and keyboard, and what the
// scene looks like from the views that can be reached.
#include "chart_scene.h"
#include "chart_view_control.h"
#include "paint_counter.h"
#include "shown_chart.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace chart_test;

namespace {

// A left-button drag by (DX, DY) pixels from the chart's middle, in four moves.
void Drag(TChart& Chart, int DX, int DY, Qt::MouseButton Button = Qt::LeftButton)
{
    // Press, moves and release all go to the chart itself, with points counted from its middle, so
    // a case depends on the distance dragged and not on the chart's size.
    const QPoint From = Chart.rect().center();
    QTest::mousePress(&Chart, Button, Qt::NoModifier, From);
    // Integer division makes uneven steps, but K = 4 lands exactly on the target: 7 pixels are
    // reached as 1, 3, 5, 7. Half degrees therefore arise on the way, and a chart that dropped
    // them at each move would end short.
    for (int K = 1; K <= 4; ++K)
        QTest::mouseMove(&Chart, From + QPoint(DX * K / 4, DY * K / 4));
    QTest::mouseRelease(&Chart, Button, Qt::NoModifier, From + QPoint(DX, DY));
}

// Sends one wheel event over the chart's middle. AngleDelta is in Qt's eighths of a degree, so 120
// is one notch of a common wheel and a negative value zooms out. sendEvent returns after delivery,
// so the new zoom can be checked at once.
void Wheel(TChart& Chart, int AngleDelta)
{
    const QPointF At = QRectF(Chart.rect()).center();
    QWheelEvent Event(At, Chart.mapToGlobal(At), QPoint(), QPoint(0, AngleDelta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Chart, &Event);
}

// The defaults are the view a new chart has, so a case names only what it expects to change, and
// {} means that nothing did.
struct TView {
    int Rotation = 345;
    int Elevation = 345;
    int Zoom = 100;
};

// EXPECT rather than ASSERT, so one wrong number does not hide the other two.
void ExpectView(const TChart& Chart, const TView& View)
{
    EXPECT_EQ(Chart.Rotation(), View.Rotation);
    EXPECT_EQ(Chart.Elevation(), View.Elevation);
    EXPECT_EQ(Chart.Zoom(), View.Zoom);
}

// Rotation wraps at 360 while elevation is held between 270 and 360. A drag of 1000 to the right
// is 500 degrees: 345 + 500 = 845, less two turns is 125. The same distance down would pass 270
// and stops there. Half degrees are cut off: 7 pixels are 3.5 degrees and give 348.
TEST(ViewControl, ADragTurnsTheViewWithinItsLimits)
{
    struct TCase {
        const char* Name;
        int DX, DY;
        TView View;
    };
    // Two pixels a degree; right turns the front rightwards, down shows more of the top.
    const TCase Cases[] = {
        {"still", 0, 0, {}},
        {"right", 20, 0, {355, 345}},
        {"left", -40, 0, {325, 345}},
        {"down", 0, 30, {345, 330}},
        {"up", 0, -20, {345, 355}},
        {"odd pixels add up", 7, -5, {348, 347}},
        {"diagonal", -30, 24, {330, 333}},
        {"right past the front goes on round", 40, 0, {5, 345}},
        {"far right goes on round", 1000, 0, {125, 345}},
        {"far left goes on round", -1000, 0, {205, 345}},
        {"a whole turn comes back", 720, 0, {345, 345}},
        {"far down stops straight above", 0, 1000, {345, 270}},
        {"far up stops level", 0, -1000, {345, 360}},
        {"far corner", -1000, 1000, {205, 270}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        // A new chart for each case, as the angles would otherwise add up from one case to the
        // next.
        const auto Chart = ShownChart();
        Drag(*Chart, C.DX, C.DY);
        ExpectView(*Chart, C.View);
        // Turning changes only the view: the twenty series are still there after the drag.
        EXPECT_EQ(Chart->SeriesList().Count(), 20);
    }
}

// The part of a drag beyond a limit must be forgotten. The first move stops at 360, and the 20
// pixels back are 10 degrees, which gives 350. Were the angle reckoned from the press, 180 pixels
// up would still ask for 90 degrees and the view would stay at 360.
TEST(ViewControl, TurningBackFromALimitRespondsAtOnce)
{
    const auto Chart = ShownChart();
    const QPoint From = Chart->rect().center();
    QTest::mousePress(Chart.get(), Qt::LeftButton, Qt::NoModifier, From);
    QTest::mouseMove(Chart.get(), From + QPoint(0, -200)); // 100 degrees up asked, 15 possible
    QTest::mouseMove(Chart.get(), From + QPoint(0, -180));
    QTest::mouseRelease(Chart.get(), Qt::LeftButton, Qt::NoModifier, From + QPoint(0, -180));
    ExpectView(*Chart, {345, 350});
}

TEST(ViewControl, OnlyTheLeftButtonTurnsAndTheHandClosesWhileDragging)
{
    const auto Chart = ShownChart();
    // The same 40 pixels with the left button would turn the view by 20 degrees both ways, so an
    // unchanged view shows that the button was looked at.
    Drag(*Chart, 40, 40, Qt::RightButton);
    ExpectView(*Chart, {});
    const QPoint From = Chart->rect().center();
    QTest::mousePress(Chart.get(), Qt::LeftButton, Qt::NoModifier, From);
    // The press alone closes the hand, before any move.
    EXPECT_EQ(Chart->cursor().shape(), Qt::ClosedHandCursor);
    QTest::mouseRelease(Chart.get(), Qt::LeftButton, Qt::NoModifier, From);
    EXPECT_EQ(Chart->cursor().shape(), Qt::ArrowCursor);
}

// A notch is worth 10 below the stored zoom of 100 and 25 above it, so the step depends on the
// side: out and in twice goes 90, 100, 125.
TEST(ViewControl, TheWheelZoomsWithinItsBounds)
{
    struct TCase {
        const char* Name;
        // One wheel event for each entry, in order. Parts of a notch are kept until they make a
        // whole one, so two of -60 act as one of -120, while a single one changes nothing yet.
        std::vector<int> Deltas;
        int Zoom;
    };
    // Twenty notches are more than enough to reach either bound: without one, 20 steps of 25 would
    // lead to 600 instead of 400.
    const TCase Cases[] = {
        {"one notch out", {-120}, 90},
        {"three notches out", {-120, -120, -120}, 70},
        {"out and back in", {-120, -120, 120}, 90},
        {"half notches add up", {-60, -60}, 90},
        {"half a notch waits", {-60}, 100},
        {"in from the stored view", {120}, 125},
        {"in twice and out", {120, 120, -120}, 125},
        {"out and in past the stored view", {-120, 120, 120}, 125},
        {"far out stops at the lower bound", std::vector<int>(20, -120), 50},
        {"far in stops at the upper bound", std::vector<int>(20, 120), 400},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const auto Chart = ShownChart();
        for (const int Delta : C.Deltas)
            Wheel(*Chart, Delta);
        // The angles are compared too, as the wheel must leave them alone.
        ExpectView(*Chart, {345, 345, C.Zoom});
    }
}

// An arrow key turns by 5 degrees and wraps as a drag does: five to the right make 345 + 25 = 370,
// which is 10. Plus and minus take the same steps as a wheel notch, from the main keys or the
// keypad.
TEST(ViewControl, KeysTurnAndZoomOnceTheChartHasTheFocus)
{
    struct TCase {
        const char* Name;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> Keys;
        TView View;
    };
    const TCase Cases[] = {
        {"right", {{Qt::Key_Right, {}}}, {350, 345}},
        {"left twice", {{Qt::Key_Left, {}}, {Qt::Key_Left, {}}}, {335, 345}},
        {"up", {{Qt::Key_Up, {}}}, {345, 350}},
        {"down", {{Qt::Key_Down, {}}}, {345, 340}},
        {"right beyond the front",
         std::vector(5, std::pair{Qt::Key_Right, Qt::KeyboardModifiers()}),
         {10, 345}},
        {"minus", {{Qt::Key_Minus, {}}}, {345, 345, 90}},
        {"minus twice, plus",
         {{Qt::Key_Minus, {}}, {Qt::Key_Minus, {}}, {Qt::Key_Plus, {}}},
         {345, 345, 90}},
        {"keypad",
         {{Qt::Key_Minus, Qt::KeypadModifier},
          {Qt::Key_Minus, Qt::KeypadModifier},
          {Qt::Key_Plus, Qt::KeypadModifier}},
         {345, 345, 90}},
        {"plus", {{Qt::Key_Plus, {}}}, {345, 345, 125}},
        {"home after turning and zooming",
         {{Qt::Key_Left, {}}, {Qt::Key_Down, {}}, {Qt::Key_Minus, {}}, {Qt::Key_Home, {}}},
         {}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const auto Chart = ShownChart();
        // A press and release on one spot gives the chart the focus without turning it; the
        // expected views count from 345 / 345 and rely on that.
        QTest::mouseClick(Chart.get(), Qt::LeftButton, Qt::NoModifier, Chart->rect().center());
        // The keys below go to whatever widget has the focus, so there is no point in going on if
        // that is not the chart.
        ASSERT_EQ(QApplication::focusWidget(), Chart.get());
        for (const auto& [Key, Modifiers] : C.Keys)
            QTest::keyClick(QApplication::focusWidget(), Key, Modifiers);
        ExpectView(*Chart, C.View);
    }
}

// A key that meets a limit must not cause a repaint, and one that does change the view must cause
// exactly one.
TEST(ViewControl, InputThatChangesNoViewPaintsNothing)
{
    struct TCase {
        const char* Name;
        Qt::Key Key;
        int Paints;
    };
    // Level with the floor at full zoom: the rotation has no end, the others stop there.
    const TCase Cases[] = {
        {"up at the highest elevation", Qt::Key_Up, 0}, {"plus at full zoom", Qt::Key_Plus, 0},
        {"right turns on round", Qt::Key_Right, 1},     {"left turns back", Qt::Key_Left, 1},
        {"down lowers the eye", Qt::Key_Down, 1},       {"minus zooms out", Qt::Key_Minus, 1},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const auto Chart = ShownChart();
        // The setters bring the chart to both limits at once, so each key is tried from the same
        // state, where Up and Plus have nowhere left to go.
        Chart->SetElevation(TViewLimits::MaxElevation);
        Chart->SetZoom(TView3DSettings::MaxZoom);
        QTest::mouseClick(Chart.get(), Qt::LeftButton, Qt::NoModifier, Chart->rect().center());
        ASSERT_EQ(QApplication::focusWidget(), Chart.get());
        // Declared after the chart, so it is destroyed first; Qt then takes it off the chart's
        // event filters by itself.
        TPaintCounter Counter;
        Chart->installEventFilter(&Counter);
        EXPECT_EQ(PaintsDuring(Counter, [&] { QTest::keyClick(Chart.get(), C.Key); }), C.Paints);
    }
}

// The view to restore is the one set before the first show, so the chart is made and filled by
// hand here. 350 / 340 differs from the default 345 / 345, and a reset to the defaults would be
// noticed.
TEST(ViewControl, ADoubleClickRestoresTheViewTheChartWasShownWith)
{
    auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    // Set before the chart is first shown, as a form does at load.
    Chart->SetRotation(350);
    Chart->SetElevation(340);
    Chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Chart.get()));
    // Leaves the view at 320 / 315: 60 pixels left are 30 degrees and 50 down are 25. The two
    // wheel notches then bring the zoom to 80.
    Drag(*Chart, -60, 50);
    Wheel(*Chart, -240);
    // Without a changed view the double click would have nothing to restore and the last check
    // would prove nothing.
    ASSERT_NE(Chart->Rotation(), 350);
    ASSERT_EQ(Chart->Zoom(), 80);
    QTest::mouseDClick(Chart.get(), Qt::LeftButton, Qt::NoModifier, Chart->rect().center());
    ExpectView(*Chart, {350, 340, 100});
}

// Draws the chart into an image of its own size, one image pixel to each unit of the chart, so
// positions in the image can be compared with those of a scene from Build.
QImage Rendered(TChart& Chart)
{
    // A new QImage has undefined pixels. Comparing two images therefore relies on Render covering
    // the whole rectangle.
    QImage Image(Chart.size(), QImage::Format_ARGB32_Premultiplied);
    Image.setDevicePixelRatio(1);
    QPainter Painter(&Image);
    Chart.Render(Painter, QRectF(Image.rect()));
    return Image;
}

// Walls and axes come from cached images, which must be renewed when the view changes. A stale
// cache would show as a difference from a chart that had no earlier view to cache.
TEST(ViewControl, ATurnedViewRepaintsTheCachedWallsAndAxes)
{
    const auto Chart = ShownChart();
    const QImage Before = Rendered(*Chart); // fills the chart's cached images
    Drag(*Chart, -50, 40);
    const QImage After = Rendered(*Chart);
    // A chart that never had another view, set to the same one directly.
    auto Fresh = MakeChart();
    FillBell(*Fresh, 20, 30);
    // The angles are read from the dragged chart, not written out, so this check holds whatever a
    // pixel of dragging is worth.
    Fresh->SetRotation(Chart->Rotation());
    Fresh->SetElevation(Chart->Elevation());
    // Shows that the drag changed the picture at all; otherwise the comparison below would pass
    // with a cache that was never renewed.
    EXPECT_NE(After, Before);
    EXPECT_EQ(After, Rendered(*Fresh));
}

// Lays the scene out in the chart's own rectangle, the one Rendered draws into at the same size.
TScene Build(const TChart& Chart)
{
    return BuildScene(Chart, QRectF(Chart.rect()));
}

// Where the eye is, in box coordinates: the point all lines of sight meet. Two of them,
// through two device points, are followed by unmapping at two depths.
TPoint3 Eye(const TChartProjection& P)
{
    // Both points have the same height and differ only in X, which is enough to find the crossing.
    const QPointF A(100, 120), B(300, 120);
    const TPoint3 A0 = P.Unmap(A, 0), A1 = P.Unmap(A, 1);
    const TPoint3 B0 = P.Unmap(B, 0), B1 = P.Unmap(B, 1);
    // Along each line X changes linearly with Z: X = X0 + Z (X1 - X0).
    const double Z = (B0.X - A0.X) / ((A1.X - A0.X) - (B1.X - B0.X));
    return {A0.X + Z * (A1.X - A0.X), A0.Y + Z * (A1.Y - A0.Y), Z};
}

// The box's picture: its six faces together.
QPainterPath BoxArea(const TChartLayout& L)
{
    const TChartProjection& P = L.Projection;
    const double W = L.Box.Width, H = L.Box.Height, D = L.Box.Depth;
    // The bits of K choose the side on each axis: 1 for the width, 2 for the height, 4 for the
    // depth. Corner 5 is (W, 0, D).
    const auto Corner = [&](int K) { return P.Map(K & 1 ? W : 0, K & 2 ? H : 0, K & 4 ? D : 0); };
    // Each face by its corners' indices, going round.
    const int Faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    QPainterPath Area;
    // Which way round a face appears depends on the view. Winding fill counts it as filled either
    // way.
    Area.setFillRule(Qt::WindingFill);
    for (const auto& Face : Faces) {
        QPolygonF Polygon;
        for (const int K : Face)
            Polygon << Corner(K);
        Polygon << Polygon.front();
        QPainterPath Part;
        Part.addPolygon(Polygon);
        // The faces overlap on the screen. Uniting them leaves the plain outline of the box,
        // whichever faces are turned to the eye.
        Area = Area.united(Part);
    }
    return Area;
}

// Every rotation round the circle, every elevation from level to straight down.
std::vector<std::pair<int, int>> AllRound()
{
    // 13 rotations by 7 elevations make 91 views, among them the square-on ones, level and
    // straight from above, where the eye can be level with the middle of the box.
    std::vector<std::pair<int, int>> Views;
    for (const int Rotation : {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 345})
        for (const int Elevation : {270, 280, 300, 315, 330, 345, 360})
            Views.emplace_back(Rotation, Elevation);
    return Views;
}

TEST(ViewControl, FromEveryAngleWallsDepthAndLabelsStayRight)
{
    // The stored strip, and boxes of their own proportions up to a square floor.
    for (const int Depth : {15, 50, 100})
        for (const auto& [Rotation, Elevation] : AllRound()) {
            SCOPED_TRACE(testing::Message()
                         << Rotation << " / " << Elevation << ", depth " << Depth);
            const auto Chart = MakeChart();
            FillBell(*Chart, 20, 30);
            Chart->SetRotation(Rotation);
            Chart->SetElevation(Elevation);
            Chart->SetChart3DPercent(Depth);
            const TScene S = Build(*Chart);
            const TChartLayout& L = S.Static.Layout;
            const TChartProjection& P = L.Projection;
            const double W = L.Box.Width, H = L.Box.Height, D = L.Box.Depth;

            // At Zoom 100 the box fits the plot area.
            for (const double X : {0.0, W})
                for (const double Y : {0.0, H})
                    for (const double Z : {0.0, D})
                        EXPECT_TRUE(L.Plot.adjusted(-0.5, -0.5, 0.5, 0.5).contains(P.Map(X, Y, Z)));

            // Each wall is the farther of its two sides, so the eye sees it from inside,
            // behind the data.
            const TPoint3 E = Eye(P);
            // (Level with the middle either side will do.)
            const double Hair = 1e-6;
            EXPECT_GE(std::abs(E.X - L.Sides.WallX), std::abs(E.X - (W - L.Sides.WallX)) - Hair);
            EXPECT_GE(std::abs(E.Y - L.Sides.FloorY), std::abs(E.Y - (H - L.Sides.FloorY)) - Hair);
            EXPECT_GE(std::abs(E.Z - L.Sides.WallZ), std::abs(E.Z - (D - L.Sides.WallZ)) - Hair);
            EXPECT_EQ(L.Sides.FloorY, 0); // never seen from below
            ASSERT_EQ(S.Static.Walls.size(), 3u);

            // Depth order: every series slot is painted before the nearer ones.
            ASSERT_GE(S.Series.BandCount, 20);
            double Last = INFINITY;
            for (int I = 0; I < S.Series.BandCount; ++I) {
                const TSceneBand& Band = S.Series.Bands[std::size_t(I)];
                const TDepthSlot Slot = SeriesSlot(L, 20, Band.Position);
                const double Remote = std::abs((Slot.Near + Slot.Far) / 2 - E.Z);
                EXPECT_LE(Remote, Last + 1e-9) << "band " << I;
                Last = Remote;
                // The painting sweeps each band in one direction across the screen.
                for (std::size_t K = 2; K < Band.Front.size(); ++K) {
                    const double A = Band.Front[K - 1].x() - Band.Front[K - 2].x();
                    const double B = Band.Front[K].x() - Band.Front[K - 1].x();
                    EXPECT_FALSE((A > 1e-3 && B < -1e-3) || (A < -1e-3 && B > 1e-3))
                        << I << ":" << K;
                }
            }

            // The labels: inside the chart, outside the box, none over another. Both axes
            // keep at least one.
            const QPainterPath Box = BoxArea(L);
            std::vector<QRectF> Texts;
            for (const TSceneText& Label : S.Static.Labels)
                Texts.push_back(Label.Box);
            ASSERT_FALSE(Texts.empty());
            Texts.pop_back(); // the title
            EXPECT_GE(Texts.size(), 2u);
            // The deeper box fits whole, keeping its proportions: it fills the plot one way.
            if (Depth > TView3DSettings::FlatDepth) {
                const QRectF Hull = Box.boundingRect();
                EXPECT_TRUE(std::abs(Hull.width() - L.Plot.width()) < 0.5 ||
                            std::abs(Hull.height() - L.Plot.height()) < 0.5);
            }
            for (std::size_t I = 0; I < Texts.size(); ++I) {
                const std::string Text = S.Static.Labels[I].Text.toStdString();
                EXPECT_TRUE(L.Target.contains(Texts[I])) << Text;
                EXPECT_FALSE(Box.intersects(Texts[I].adjusted(0.5, 0.5, -0.5, -0.5))) << Text;
                EXPECT_FALSE(Texts[I].intersects(L.Legend)) << Text;
                EXPECT_FALSE(Texts[I].intersects(L.Title)) << Text;
                for (std::size_t J = I + 1; J < Texts.size(); ++J)
                    EXPECT_FALSE(Texts[I].intersects(Texts[J]))
                        << Text << " / " << S.Static.Labels[J].Text.toStdString();
            }
        }
}

// Seen from a side, the floor's front edge runs into the depth, and its labels would come to
// stand among the vertical scale's, reading as one of them ("10" between 5 and 10).
TEST(ViewControl, FromEveryAngleNoBottomLabelStandsAmongTheVerticalScales)
{
    for (const auto& [Rotation, Elevation] : AllRound()) {
        SCOPED_TRACE(testing::Message() << Rotation << " / " << Elevation);
        const auto Chart = MakeChart();
        FillBell(*Chart, 20, 30);
        Chart->SetRotation(Rotation);
        Chart->SetElevation(Elevation);
        const TScene S = Build(*Chart);
        const TChartLayout& L = S.Static.Layout;
        const TBoxSides& Sides = L.Sides;
        // The vertical scale's labels: the text of a tick, level with it, left of the edge.
        const auto OnLeftAxis = [&](const TSceneText& Label) {
            for (int I = 0; I < L.LeftTicks.Count; ++I) {
                const double Value = L.LeftTicks.Value(I);
                const QPointF Tick =
                    L.Projection.Map(Sides.LeftAxisX, BoxY(L, Value), Sides.LeftAxisZ);
                if (Label.Text == TickLabel(Value, L.LeftTicks.Step, QLocale::c()) &&
                    std::abs(Label.Box.center().y() - Tick.y()) < 0.5 &&
                    Label.Box.right() < Tick.x())
                    return true;
            }
            return false;
        };
        QRectF Column;
        std::vector<TSceneText> Others;
        for (std::size_t I = 0; I + 1 < S.Static.Labels.size(); ++I) { // the title is last
            const TSceneText& Label = S.Static.Labels[I];
            if (OnLeftAxis(Label))
                Column = Column.united(Label.Box);
            else
                Others.push_back(Label);
        }
        ASSERT_FALSE(Column.isEmpty());
        for (const TSceneText& Label : Others)
            EXPECT_FALSE(Label.Box.intersects(Column))
                << Label.Text.toStdString() << " at " << Label.Box.center().x() << ", "
                << Label.Box.center().y();
    }
    // The view the fault was seen in keeps both scales.
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    Chart->SetRotation(90);
    const TScene S = Build(*Chart);
    EXPECT_GE(S.Static.Labels.size(), std::size_t(S.Static.Layout.LeftTicks.Count) + 1);
}

// One label for each tick of both axes, and one more for the title.
TEST(ViewControl, AtTheStoredViewTheScaleKeepsItsLabels)
{
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    const TScene S = Build(*Chart);
    // 0 ... 20 on the vertical axis, 0 ... 19 across: every tick labelled.
    EXPECT_EQ(int(S.Static.Labels.size()),
              S.Static.Layout.LeftTicks.Count + S.Static.Layout.BottomTicks.Count + 1);
    // The sum above would also hold for a scale with hardly any ticks, so a least number is asked
    // for as well.
    EXPECT_GE(S.Static.Layout.LeftTicks.Count, 3);
}

// Compares the drawn pixels with the areas the scene allows: outside the widened plot area, the
// legend and the label boxes, only background may remain.
TEST(ViewControl, ZoomedInNothingIsPaintedOutsideThePlotButLabelsTitleAndLegend)
{
    const std::pair<int, int> Views[] = {{345, 345}, {90, 330}, {200, 300}, {300, 275}};
    for (const auto& [Rotation, Elevation] : Views)
        for (const int Zoom : {200, TView3DSettings::MaxZoom}) {
            SCOPED_TRACE(testing::Message() << Rotation << " / " << Elevation << " at " << Zoom);
            const auto Chart = MakeChart();
            FillBell(*Chart, 20, 30);
            Chart->SetRotation(Rotation);
            Chart->SetElevation(Elevation);
            Chart->SetZoom(Zoom);
            const QImage Image = Rendered(*Chart);
            const TScene S = Build(*Chart);
            const TChartLayout& L = S.Static.Layout;
            // The axes may reach a tick's length past the plot area, and a pen's width
            // (its square cap turned with a slanted tick, and the smoothing round it).
            const double Reach = L.TickLength + 2.5;
            const QRectF Allowed = L.Plot.adjusted(-Reach, -Reach, Reach, Reach);
            // Starts with the legend, given some margin; the labels added next include the title.
            std::vector<QRectF> Texts{L.Legend.adjusted(-1, -1, 3, 3)};
            for (const TSceneText& Label : S.Static.Labels)
                Texts.push_back(Label.Box);
            // rgb() has full opacity, so a pixel outside the plot equals it only if it was really
            // painted in the background colour.
            const QRgb Background = S.Static.Background.rgb();
            // Data that leaks out counts in both; Red on its own tells it from stray axes or
            // walls.
            int Red = 0, Stray = 0;
            for (int Y = 0; Y < Image.height(); ++Y)
                for (int X = 0; X < Image.width(); ++X) {
                    // The middle of the pixel decides which area it belongs to.
                    const QPointF At(X + 0.5, Y + 0.5);
                    if (Allowed.contains(At))
                        continue;
                    const QRgb Pixel = Image.pixel(X, Y);
                    const bool InText =
                        std::any_of(Texts.begin(), Texts.end(),
                                    [&](const QRectF& R) { return R.contains(At); });
                    // The legend's swatches are red too.
                    Red += !InText && IsRed(Pixel);
                    Stray += !InText && Pixel != Background;
                }
            EXPECT_EQ(Red, 0);
            EXPECT_EQ(Stray, 0);
            // The data does show, magnified, in the plot area.
            int Inside = 0;
            // An empty plot area would pass both checks above, so the red of the data must be
            // found here.
            for (int Y = int(L.Plot.top()); Y < int(L.Plot.bottom()); ++Y)
                for (int X = int(L.Plot.left()); X < int(L.Plot.right()); ++X)
                    Inside += IsRed(Image.pixel(X, Y));
            EXPECT_GT(Inside, 100);
        }
}

// A drag with Button and Modifiers by (DX, DY) from the chart's middle.
void DragWith(TChart& Chart, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers, int DX,
              int DY)
{
    // As Drag, but QTest::mouseMove takes no modifiers, so the moves are built by hand. As in a
    // real move, no button is named as the cause while Button is reported as held.
    const QPoint From = Chart.rect().center();
    QTest::mousePress(&Chart, Button, Modifiers, From);
    for (int K = 1; K <= 4; ++K) {
        QMouseEvent Move(QEvent::MouseMove, QPointF(From + QPoint(DX * K / 4, DY * K / 4)),
                         Chart.mapToGlobal(QPointF(From + QPoint(DX * K / 4, DY * K / 4))),
                         Qt::NoButton, Button, Modifiers);
        QApplication::sendEvent(&Chart, &Move);
    }
    QTest::mouseRelease(&Chart, Button, Modifiers, From + QPoint(DX, DY));
}

TEST(ViewControl, ZoomedInAShiftOrMiddleDragPans)
{
    // Stands for the limit, which depends on the plot's size and is known only after the layout.
    // It is larger than any drag here.
    constexpr int Far = 1 << 20;
    struct TCase {
        const char* Name;
        // Four notches of 25 make Zoom 200, the zoom for which the limits below are reckoned.
        int Notches; // wheel notches in from the stored view
        Qt::MouseButton Button;
        Qt::KeyboardModifiers Modifiers;
        int DX, DY;
        int Rotation, HorizOffset, VertOffset; // Far: as far as the limit allows
    };
    const TCase Cases[] = {
        {"shift drag", 4, Qt::LeftButton, Qt::ShiftModifier, 30, 20, 345, 30, 20},
        {"middle drag", 4, Qt::MiddleButton, Qt::NoModifier, -24, 10, 345, -24, 10},
        {"far stops at the box's edge", 4, Qt::MiddleButton, Qt::NoModifier, 2000, -2000, 345, Far,
         -Far},
        {"not zoomed in, shift drag turns", 0, Qt::LeftButton, Qt::ShiftModifier, 20, 0, 355, 0, 0},
        {"not zoomed in, middle drag does nothing", 0, Qt::MiddleButton, Qt::NoModifier, 20, 20,
         345, 0, 0},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const auto Chart = ShownChart();
        for (int K = 0; K < C.Notches; ++K)
            Wheel(*Chart, 120);
        DragWith(*Chart, C.Button, C.Modifiers, C.DX, C.DY);
        // A pan must leave the rotation at 345. Unzoomed, the Shift drag of 20 pixels turns by 10
        // degrees instead, to 355.
        EXPECT_EQ(Chart->Rotation(), C.Rotation);
        const TChartLayout L = Build(*Chart).Static.Layout;
        // Zoom 200: the box reaches half a plot size past each edge.
        const int LimitX = int(std::lround(L.Plot.width() / 2));
        const int LimitY = int(std::lround(L.Plot.height() / 2));
        // Only Far across and -Far down are replaced by the limit; other values are compared as
        // they stand, one pixel of offset for one pixel dragged.
        EXPECT_EQ(Chart->HorizOffset(), C.HorizOffset == Far ? LimitX : C.HorizOffset);
        EXPECT_EQ(Chart->VertOffset(), C.VertOffset == -Far ? -LimitY : C.VertOffset);
    }
}

TEST(ViewControl, ZoomedInShiftWithTheArrowKeysPans)
{
    constexpr int Far = 1 << 20;
    struct TCase {
        const char* Name;
        int Notches;               // wheel notches in from the stored view
        std::vector<Qt::Key> Keys; // each with Shift
        int Rotation, Elevation;
        int Across, Down; // in tenths of the plot area; Far: as far as the limit allows
    };
    const TCase Cases[] = {
        {"left shows what lies left: the box moves right", 4, {Qt::Key_Left}, 345, 345, 1, 0},
        {"right", 4, {Qt::Key_Right, Qt::Key_Right}, 345, 345, -2, 0},
        {"up shows what lies above", 4, {Qt::Key_Up}, 345, 345, 0, 1},
        {"down", 4, {Qt::Key_Down}, 345, 345, 0, -1},
        {"there and back",
         4,
         {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down},
         345,
         345,
         0,
         0},
        {"far stops at the box's edge", 4, std::vector(12, Qt::Key_Left), 345, 345, Far, 0},
        {"not zoomed in, Shift turns as before", 0, {Qt::Key_Left, Qt::Key_Up}, 340, 350, 0, 0},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const auto Chart = ShownChart();
        for (int K = 0; K < C.Notches; ++K)
            Wheel(*Chart, 120);
        QTest::mouseClick(Chart.get(), Qt::LeftButton, Qt::NoModifier, Chart->rect().center());
        for (const Qt::Key Key : C.Keys)
            QTest::keyClick(Chart.get(), Key, Qt::ShiftModifier);
        EXPECT_EQ(Chart->Rotation(), C.Rotation);
        EXPECT_EQ(Chart->Elevation(), C.Elevation);
        const TChartLayout L = Build(*Chart).Static.Layout;
        const int StepX = int(std::lround(L.Plot.width() / 10));
        const int StepY = int(std::lround(L.Plot.height() / 10));
        // Zoom 200: the box reaches half a plot size past each edge.
        const int LimitX = int(std::lround(L.Plot.width() / 2));
        EXPECT_EQ(Chart->HorizOffset(), C.Across == Far ? LimitX : C.Across * StepX);
        EXPECT_EQ(Chart->VertOffset(), C.Down * StepY);
    }
}

TEST(ViewControl, TheWheelsZoomIsToldOnceTheWheelRestsAsTheKeysIs)
{
    const auto Chart = ShownChart();
    QSignalSpy Told(Chart.get(), &TChart::Announcement);
    Wheel(*Chart, 120);
    Wheel(*Chart, 60); // half a notch: nothing yet
    Wheel(*Chart, 60);
    EXPECT_EQ(Told.size(), 0) << "told before the wheel rested";
    ASSERT_TRUE(Told.wait(2 * TViewLimits::SettleMs));
    QTest::qWait(2 * TViewLimits::SettleMs);
    ASSERT_EQ(Told.size(), 1) << "a gesture is told once";
    EXPECT_EQ(Told.at(0).at(0).toString(),
              QStringLiteral("Rotation 345 degrees, elevation 345, zoom 150 percent."));
    // The keys' zoom is told in the same words.
    Told.clear();
    QTest::mouseClick(Chart.get(), Qt::LeftButton, Qt::NoModifier, Chart->rect().center());
    QTest::keyClick(Chart.get(), Qt::Key_Minus);
    ASSERT_TRUE(Told.wait(2 * TViewLimits::SettleMs));
    EXPECT_EQ(Told.at(0).at(0).toString(),
              QStringLiteral("Rotation 345 degrees, elevation 345, zoom 125 percent."));
}

TEST(ViewControl, ZoomingOutTakesThePanBackAndHomeRestoresIt)
{
    const auto Chart = ShownChart();
    for (int K = 0; K < 4; ++K)
        Wheel(*Chart, 120);
    DragWith(*Chart, Qt::MiddleButton, Qt::NoModifier, 2000, 2000);
    // The drag asked for 2000 pixels, so this is the limit at Zoom 200 and the offset has no room
    // left when the limit shrinks.
    const int Far = Chart->HorizOffset();
    ASSERT_GT(Far, 0);
    Wheel(*Chart, -120); // 175: the box reaches less far
    EXPECT_LT(Chart->HorizOffset(), Far);
    EXPECT_GT(Chart->HorizOffset(), 0);
    // Three more notches go 150, 125, 100. At 100 the box fits the plot and no offset may remain.
    for (int K = 0; K < 3; ++K)
        Wheel(*Chart, -120);
    EXPECT_EQ(Chart->Zoom(), 100);
    EXPECT_EQ(Chart->HorizOffset(), 0);
    EXPECT_EQ(Chart->VertOffset(), 0);

    // The second half starts from the stored view again, zoomed in to 125 so that a pan is
    // possible.
    Wheel(*Chart, 120);
    DragWith(*Chart, Qt::MiddleButton, Qt::NoModifier, 10, 10);
    ASSERT_NE(Chart->HorizOffset(), 0);
    // Gives the chart the focus for the key, and does not move the view.
    QTest::mouseClick(Chart.get(), Qt::LeftButton, Qt::NoModifier, Chart->rect().center());
    QTest::keyClick(Chart.get(), Qt::Key_Home);
    ExpectView(*Chart, {});
    // ExpectView does not cover the offsets, so they are checked separately.
    EXPECT_EQ(Chart->HorizOffset(), 0);
    EXPECT_EQ(Chart->VertOffset(), 0);
}

} // namespace
