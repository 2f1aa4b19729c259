// Turning and zooming the chart's 3-D view by mouse, wheel and keyboard, and what the
// scene looks like from the views that can be reached.
#include "chart_scene.h"
#include "chart_test_support.h"
#include "chart_view_control.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWheelEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <vector>

using namespace chart_test;

namespace {

// A chart as the program shows it, on screen with the stored view, keyboard focus on it.
std::unique_ptr<TChart> ShownChart()
{
    auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    Chart->show();
    Chart->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Chart.get()));
    return Chart;
}

// A left-button drag by (DX, DY) pixels from the chart's middle, in four moves.
void Drag(TChart& Chart, int DX, int DY, Qt::MouseButton Button = Qt::LeftButton)
{
    const QPoint From = Chart.rect().center();
    QTest::mousePress(&Chart, Button, Qt::NoModifier, From);
    for (int K = 1; K <= 4; ++K)
        QTest::mouseMove(&Chart, From + QPoint(DX * K / 4, DY * K / 4));
    QTest::mouseRelease(&Chart, Button, Qt::NoModifier, From + QPoint(DX, DY));
}

void Wheel(TChart& Chart, int AngleDelta)
{
    const QPointF At = QRectF(Chart.rect()).center();
    QWheelEvent Event(At, Chart.mapToGlobal(At), QPoint(), QPoint(0, AngleDelta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Chart, &Event);
}

struct TView {
    int Rotation = 345;
    int Elevation = 345;
    int Zoom = 100;
};

void ExpectView(const TChart& Chart, const TView& View)
{
    EXPECT_EQ(Chart.Rotation(), View.Rotation);
    EXPECT_EQ(Chart.Elevation(), View.Elevation);
    EXPECT_EQ(Chart.Zoom(), View.Zoom);
}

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
        {"far right stops at the front", 1000, 0, {360, 345}},
        {"far left stops at the side limit", -1000, 0, {300, 345}},
        {"far down stops at the top limit", 0, 1000, {345, 300}},
        {"far up stops level", 0, -1000, {345, 360}},
        {"far corner", -1000, 1000, {300, 300}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const auto Chart = ShownChart();
        Drag(*Chart, C.DX, C.DY);
        ExpectView(*Chart, C.View);
        EXPECT_EQ(Chart->SeriesList().Count(), 20);
    }
}

TEST(ViewControl, TurningBackFromALimitRespondsAtOnce)
{
    const auto Chart = ShownChart();
    const QPoint From = Chart->rect().center();
    QTest::mousePress(Chart.get(), Qt::LeftButton, Qt::NoModifier, From);
    QTest::mouseMove(Chart.get(), From + QPoint(200, 0)); // 100 degrees asked, 15 possible
    QTest::mouseMove(Chart.get(), From + QPoint(180, 0));
    QTest::mouseRelease(Chart.get(), Qt::LeftButton, Qt::NoModifier, From + QPoint(180, 0));
    ExpectView(*Chart, {350, 345});
}

TEST(ViewControl, OnlyTheLeftButtonTurnsAndTheHandClosesWhileDragging)
{
    const auto Chart = ShownChart();
    Drag(*Chart, 40, 40, Qt::RightButton);
    ExpectView(*Chart, {});
    const QPoint From = Chart->rect().center();
    QTest::mousePress(Chart.get(), Qt::LeftButton, Qt::NoModifier, From);
    EXPECT_EQ(Chart->cursor().shape(), Qt::ClosedHandCursor);
    QTest::mouseRelease(Chart.get(), Qt::LeftButton, Qt::NoModifier, From);
    EXPECT_EQ(Chart->cursor().shape(), Qt::ArrowCursor);
}

TEST(ViewControl, TheWheelZoomsWithinItsBounds)
{
    struct TCase {
        const char* Name;
        std::vector<int> Deltas;
        int Zoom;
    };
    const TCase Cases[] = {
        {"one notch out", {-120}, 90},
        {"three notches out", {-120, -120, -120}, 70},
        {"out and back in", {-120, -120, 120}, 90},
        {"half notches add up", {-60, -60}, 90},
        {"half a notch waits", {-60}, 100},
        {"in at the stored view stays", {120}, 100},
        {"far out stops at the lower bound", std::vector<int>(20, -120), 50},
        {"far back in stops at the upper bound", {-120, -120, 120, 120, 120, 120}, 100},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const auto Chart = ShownChart();
        for (const int Delta : C.Deltas)
            Wheel(*Chart, Delta);
        ExpectView(*Chart, {345, 345, C.Zoom});
    }
}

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
         {360, 345}},
        {"minus", {{Qt::Key_Minus, {}}}, {345, 345, 90}},
        {"minus twice, plus",
         {{Qt::Key_Minus, {}}, {Qt::Key_Minus, {}}, {Qt::Key_Plus, {}}},
         {345, 345, 90}},
        {"keypad",
         {{Qt::Key_Minus, Qt::KeypadModifier},
          {Qt::Key_Minus, Qt::KeypadModifier},
          {Qt::Key_Plus, Qt::KeypadModifier}},
         {345, 345, 90}},
        {"plus at the upper bound", {{Qt::Key_Plus, {}}}, {345, 345, 100}},
        {"home after turning and zooming",
         {{Qt::Key_Left, {}}, {Qt::Key_Down, {}}, {Qt::Key_Minus, {}}, {Qt::Key_Home, {}}},
         {}},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const auto Chart = ShownChart();
        QTest::mouseClick(Chart.get(), Qt::LeftButton, Qt::NoModifier, Chart->rect().center());
        ASSERT_EQ(QApplication::focusWidget(), Chart.get());
        for (const auto& [Key, Modifiers] : C.Keys)
            QTest::keyClick(QApplication::focusWidget(), Key, Modifiers);
        ExpectView(*Chart, C.View);
    }
}

TEST(ViewControl, InputThatChangesNoViewPaintsNothing)
{
    struct TCase {
        const char* Name;
        Qt::Key Key;
        int Paints;
    };
    // From the front corner of the limits at full zoom: only turning back moves the view.
    const TCase Cases[] = {
        {"right at the rightmost rotation", Qt::Key_Right, 0},
        {"up at the highest elevation", Qt::Key_Up, 0},
        {"plus at full zoom", Qt::Key_Plus, 0},
        {"left turns back", Qt::Key_Left, 1},
        {"minus zooms out", Qt::Key_Minus, 1},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const auto Chart = ShownChart();
        Chart->SetRotation(TViewLimits::MaxRotation);
        Chart->SetElevation(TViewLimits::MaxElevation);
        QTest::mouseClick(Chart.get(), Qt::LeftButton, Qt::NoModifier, Chart->rect().center());
        ASSERT_EQ(QApplication::focusWidget(), Chart.get());
        TPaintCounter Counter;
        Chart->installEventFilter(&Counter);
        QApplication::processEvents();
        const int Before = Counter.Paints;
        QTest::keyClick(Chart.get(), C.Key);
        QApplication::processEvents();
        EXPECT_EQ(Counter.Paints - Before, C.Paints);
    }
}

TEST(ViewControl, ADoubleClickRestoresTheViewTheChartWasShownWith)
{
    auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    // Set before the chart is first shown, as a form does at load.
    Chart->SetRotation(350);
    Chart->SetElevation(340);
    Chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Chart.get()));
    Drag(*Chart, -60, 50);
    Wheel(*Chart, -240);
    ASSERT_NE(Chart->Rotation(), 350);
    ASSERT_EQ(Chart->Zoom(), 80);
    QTest::mouseDClick(Chart.get(), Qt::LeftButton, Qt::NoModifier, Chart->rect().center());
    ExpectView(*Chart, {350, 340, 100});
}

QImage Rendered(TChart& Chart)
{
    QImage Image(Chart.size(), QImage::Format_ARGB32_Premultiplied);
    Image.setDevicePixelRatio(1);
    QPainter Painter(&Image);
    Chart.Render(Painter, QRectF(Image.rect()));
    return Image;
}

TEST(ViewControl, ATurnedViewRepaintsTheCachedWallsAndAxes)
{
    const auto Chart = ShownChart();
    const QImage Before = Rendered(*Chart); // fills the chart's cached images
    Drag(*Chart, -50, 40);
    const QImage After = Rendered(*Chart);
    // A chart that never had another view, set to the same one directly.
    auto Fresh = MakeChart();
    FillBell(*Fresh, 20, 30);
    Fresh->SetRotation(Chart->Rotation());
    Fresh->SetElevation(Chart->Elevation());
    EXPECT_NE(After, Before);
    EXPECT_EQ(After, Rendered(*Fresh));
}

TScene Build(const TChart& Chart)
{
    return BuildScene(Chart, QRectF(Chart.rect()));
}

// Where the eye is, in box coordinates: the point all lines of sight meet. Two of them,
// through two device points, are followed by unmapping at two depths.
TPoint3 Eye(const TChartProjection& P)
{
    const QPointF A(100, 120), B(300, 120);
    const TPoint3 A0 = P.Unmap(A, 0), A1 = P.Unmap(A, 1);
    const TPoint3 B0 = P.Unmap(B, 0), B1 = P.Unmap(B, 1);
    // Along each line X changes linearly with Z: X = X0 + Z (X1 - X0).
    const double Z = (B0.X - A0.X) / ((A1.X - A0.X) - (B1.X - B0.X));
    return {A0.X + Z * (A1.X - A0.X), A0.Y + Z * (A1.Y - A0.Y), Z};
}

TEST(ViewControl, FromEveryCornerOfTheLimitsDepthWallsAndLabelsStayRight)
{
    struct TCase {
        int Rotation, Elevation;
    };
    const TCase Cases[] = {
        {TViewLimits::MinRotation, TViewLimits::MinElevation},
        {TViewLimits::MinRotation, TViewLimits::MaxElevation},
        {TViewLimits::MaxRotation, TViewLimits::MinElevation},
        {TViewLimits::MaxRotation, TViewLimits::MaxElevation},
        {345, 345},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Rotation << " / " << C.Elevation);
        const auto Chart = MakeChart();
        FillBell(*Chart, 20, 30);
        Chart->SetRotation(C.Rotation);
        Chart->SetElevation(C.Elevation);
        Chart->SetZoom(TViewLimits::MaxZoom);
        const TScene S = Build(*Chart);
        const TChartLayout& L = S.Static.Layout;
        const TChartProjection& P = L.Projection;
        const double W = L.Box.Width, H = L.Box.Height, D = L.Box.Depth;

        // The walls are painted first, so the eye must be on their inner side; the bands
        // are painted from the back, so it must be in front of the box.
        // Zoomed in as far as allowed, the box still fits the plot area.
        for (const double X : {0.0, W})
            for (const double Y : {0.0, H})
                for (const double Z : {0.0, D})
                    EXPECT_TRUE(L.Plot.adjusted(-0.5, -0.5, 0.5, 0.5).contains(P.Map(X, Y, Z)));

        const TPoint3 E = Eye(P);
        EXPECT_GT(E.X, 0);
        EXPECT_GT(E.Y, 0);
        EXPECT_LT(E.Z, 0);
        ASSERT_EQ(S.Series.BandCount, 20);
        for (int I = 0; I < S.Series.BandCount; ++I)
            EXPECT_EQ(S.Series.Bands[std::size_t(I)].Position, 19 - I);

        // The left wall runs rightwards from the front edge, the floor upwards: the labels
        // left of and below the front edges are outside the box.
        for (const double Y : {0.0, H / 2, H})
            EXPECT_GT(P.Map(0, Y, D).x(), P.Map(0, Y, 0).x()) << Y;
        for (const double X : {0.0, W / 2, W})
            EXPECT_LE(P.Map(X, 0, D).y(), P.Map(X, 0, 0).y()) << X;
        // Readable: the vertical scale keeps at least three labels, no two labels overlap.
        EXPECT_GE(L.LeftTicks.Count, 3);
        std::vector<QRectF> Texts;
        for (const TSceneText& Label : S.Static.Labels)
            Texts.push_back(Label.Box);
        Texts.pop_back(); // the title
        for (std::size_t I = 0; I < Texts.size(); ++I) {
            for (std::size_t J = I + 1; J < Texts.size(); ++J)
                EXPECT_FALSE(Texts[I].intersects(Texts[J]))
                    << S.Static.Labels[I].Text.toStdString() << " / "
                    << S.Static.Labels[J].Text.toStdString();
        }
    }
}

} // namespace
