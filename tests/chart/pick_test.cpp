// SPDX-License-Identifier: GPL-3.0-or-later
// The point under the pointer: the pick on the painted bands against a brute-force
// search over every series' projected points, the readout's text, and the tool tip a
// user sees when hovering over the shown chart.
#include "chart_pick.h"
#include "chart_renderer.h"
#include "shown_chart.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QEnterEvent>
#include <QImage>
#include <QPainter>
#include <QToolTip>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <vector>

namespace {

using namespace chart_test;

const QRectF Target(0, 0, 400, 250);

// The search as the definition reads, without the bands: every segment between two
// drawn points of every series, projected afresh; a stretch of line counts where no
// series painted after it covers it with its face (each quad filled with Qt's winding
// rule); the nearest such stretch within reach wins, ties to the series painted later;
// then that series' drawn point nearest it.
TPickedPoint BruteForcePick(const TScene& S, std::span<const TSeriesSnapshot> Series,
                            const QPointF& At)
{
    const TChartLayout& L = S.Static.Layout;
    const QRectF& Clip = S.Series.Clip;
    const int Count = int(Series.size());
    const double Slot = L.Box.Depth / Count;
    // The order the painting puts the series in, later is nearer.
    std::vector<int> Rank(std::size_t(Count), -1);
    int Next = 0;
    for (int I = 0; I < S.Series.BandCount; ++I)
        if (int& R = Rank[std::size_t(S.Series.Bands[std::size_t(I)].Position)]; R < 0)
            R = Next++;
    const auto Point = [&](int Position, int K, double Z) {
        return L.Projection.Map(BoxX(L, K), BoxY(L, Series[std::size_t(Position)].Values[K]), Z);
    };
    std::vector<std::vector<QPolygonF>> Quads(static_cast<std::size_t>(Count));
    for (int P = 0; P < Count; ++P)
        for (int K = 0; K + 1 < Series[std::size_t(P)].Count(); ++K)
            Quads[std::size_t(P)].push_back(
                QPolygonF({Point(P, K, P * Slot), Point(P, K + 1, P * Slot),
                           Point(P, K + 1, (P + 1) * Slot), Point(P, K, (P + 1) * Slot)}));
    const auto Hidden = [&](const QPointF& Q, int Position) {
        for (int P = 0; P < Count; ++P) {
            if (Rank[std::size_t(P)] <= Rank[std::size_t(Position)])
                continue;
            for (const QPolygonF& Quad : Quads[std::size_t(P)])
                if (Quad.containsPoint(Q, Qt::WindingFill))
                    return true;
        }
        return false;
    };
    TPickedPoint Best;
    double BestDistance = INFINITY;
    for (int P = 0; P < Count; ++P)
        for (int K = 0; K + 1 < Series[std::size_t(P)].Count(); ++K) {
            const QPointF A = Point(P, K, P * Slot), B = Point(P, K + 1, P * Slot);
            const QPointF AB = B - A;
            const double T =
                std::clamp(QPointF::dotProduct(At - A, AB) / QPointF::dotProduct(AB, AB), 0.0, 1.0);
            const QPointF Q = A + T * AB;
            const double D = std::hypot(Q.x() - At.x(), Q.y() - At.y());
            if (D > PickReach || !Clip.contains(Q) || Hidden(Q, P))
                continue;
            const bool Tie =
                D == BestDistance && Rank[std::size_t(P)] > Rank[std::size_t(Best.Position)];
            if (D < BestDistance || Tie) {
                BestDistance = D;
                Best = {P, 0, D, Q};
            }
        }
    if (!Best.Found())
        return Best;
    double Nearest = INFINITY;
    for (int K = 0; K < Series[std::size_t(Best.Position)].Count(); ++K) {
        const QPointF P = Point(Best.Position, K, Best.Position * Slot);
        const double D = std::hypot(P.x() - Best.OnLine.x(), P.y() - Best.OnLine.y());
        if (Clip.contains(P) && D < Nearest) {
            Nearest = D;
            Best.Index = K;
        }
    }
    return Best;
}

struct TViewRow {
    const char* Name;
    TTestView View;
    bool HidesSome; // some drawn points lie behind nearer series' faces
};

void PrintTo(const TViewRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

class PickPointTest : public testing::TestWithParam<TViewRow> {
protected:
    void SetUp() override
    {
        const TViewRow& Row = GetParam();
        m_chart = MakeChart();
        FillBell(*m_chart, 20, 30);
        TurnTo(*m_chart, Row.View);
        m_snapshot = m_chart->Snapshot();
        m_scene = BuildScene(*m_chart, Target);
    }

    [[nodiscard]] TPickedPoint Pick(const QPointF& At) const
    {
        return PickPoint(m_scene.Series, m_scene.Static.Layout, m_snapshot.Series, At);
    }
    [[nodiscard]] TPickedPoint BruteForce(const QPointF& At) const
    {
        return BruteForcePick(m_scene, m_snapshot.Series, At);
    }
    void ExpectSame(const QPointF& At) const
    {
        SCOPED_TRACE(testing::Message() << "pointer at " << At.x() << ", " << At.y());
        const TPickedPoint Got = Pick(At), Want = BruteForce(At);
        ASSERT_EQ(Got.Found(), Want.Found());
        if (!Want.Found())
            return;
        EXPECT_EQ(Got.Position, Want.Position);
        EXPECT_EQ(Got.Index, Want.Index);
        // The bands' corners and the fresh projection round differently in the last bits.
        EXPECT_NEAR(Got.Distance, Want.Distance, 1e-6);
    }

    std::unique_ptr<TChart> m_chart;
    TChartSnapshot m_snapshot;
    TScene m_scene;
};

// Pointer positions all over the chart, off the pixel grid so no position sits on an
// edge by construction.
TEST_P(PickPointTest, AgreesWithBruteForceAcrossTheChart)
{
    int Found = 0;
    for (double Y = 0.37; Y < Target.height(); Y += 3.1)
        for (double X = 0.21; X < Target.width(); X += 6.3) {
            ExpectSame({X, Y});
            Found += BruteForce({X, Y}).Found() ? 1 : 0;
            if (HasFailure())
                return;
        }
    // A view whose lines nobody can reach tests nothing.
    EXPECT_GT(Found, 100);
}

// On and beside every drawn point: the drawn point itself, when it shows, is what the
// pointer reads; hidden ones are passed over for what covers them.
TEST_P(PickPointTest, OnAndBesideTheDrawnPoints)
{
    const int Count = int(m_snapshot.Series.size());
    int Hidden = 0, Shown = 0;
    for (int P = 0; P < Count; ++P)
        for (int K = 0; K < m_snapshot.Series[std::size_t(P)].Count(); ++K) {
            const QPointF At = DrawnPoint(m_scene.Static.Layout, Count, P, K,
                                          m_snapshot.Series[std::size_t(P)].Values[K]);
            for (const QPointF Offset : {QPointF(0, 0), QPointF(1.3, -0.6), QPointF(-2.2, 1.7)})
                ExpectSame(At + Offset);
            if (!m_scene.Series.Clip.contains(At))
                continue;
            const TPickedPoint Got = Pick(At);
            if (Got.Found() && Got.Position == P && Got.Index == K)
                ++Shown;
            else
                ++Hidden;
            if (HasFailure())
                return;
        }
    EXPECT_GT(Shown, 20);
    // Seen from above the bell hides parts of its lines behind nearer ones; level with
    // the floor the faces have no height, and the view moved to a corner shows no peak.
    if (GetParam().HidesSome)
        EXPECT_GT(Hidden, 0);
    else
        EXPECT_EQ(Hidden, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Views, PickPointTest,
    testing::Values(TViewRow{"Stored", {false, 345, 345, 100, {}}, true},
                    TViewRow{"Oblique", {true, 345, 345, 100, {}}, true},
                    TViewRow{"FromBehind", {false, 135, 300, 100, {}}, true},
                    TViewRow{"FromTheSide", {false, 90, 330, 100, {}}, true},
                    TViewRow{"LevelWithTheFloor", {false, 345, 360, 100, {}}, false},
                    TViewRow{"Zoomed", {false, 345, 345, 250, {}}, true},
                    TViewRow{"ZoomedAndMoved", {false, 345, 345, 400, {120, -60}}, false}),
    [](const testing::TestParamInfo<TViewRow>& Info) { return std::string(Info.param.Name); });

// The renderer paints a frame of many series without the bands' backs; a pick after the paint
// finds what a pick on the whole scene finds, in the views where faces hide lines.
TEST(PickPoint, AfterAPaintWithoutTheBacksTheRendererPicksAsTheWholeSceneDoes)
{
    for (const TTestView& View :
         {TTestView{false, 345, 345, 100, {}}, TTestView{false, 135, 300, 100, {}},
          TTestView{false, 90, 330, 100, {}}}) {
        SCOPED_TRACE(testing::Message() << "rotation " << View.Rotation);
        const auto Chart = MakeChart();
        FillBell(*Chart, 60, 30);
        TurnTo(*Chart, View);
        const TChartSnapshot Snapshot = Chart->Snapshot();
        const TScene Whole = BuildScene(*Chart, Target, Snapshot.Locale);
        TChartRenderer Renderer;
        QImage Image(Target.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        {
            QPainter Painter(&Image);
            Renderer.Render(Painter, Target, Snapshot);
        }
        int Found = 0;
        for (double Y = 0.37; Y < Target.height(); Y += 4.1)
            for (double X = 0.21; X < Target.width(); X += 5.3) {
                const TPickedPoint Got = Renderer.Pick({X, Y}, Snapshot.Series);
                const TPickedPoint Want =
                    PickPoint(Whole.Series, Whole.Static.Layout, Snapshot.Series, {X, Y});
                ASSERT_EQ(Got.Found(), Want.Found()) << "at " << X << ", " << Y;
                Found += Want.Found() ? 1 : 0;
                EXPECT_EQ(Got.Position, Want.Position) << "at " << X << ", " << Y;
                EXPECT_EQ(Got.Index, Want.Index) << "at " << X << ", " << Y;
            }
        EXPECT_GT(Found, 100);
    }
}

// Whether a face painted after series Position's bands covers At.
bool CoveredInFront(const TSeriesScene& Scene, int Position, const QPointF& At)
{
    bool Covered = false;
    for (int I = 0; I < Scene.BandCount; ++I) {
        const TSceneBand& Band = Scene.Bands[std::size_t(I)];
        if (Band.Position == Position)
            Covered = false;
        else if (BandFace(Band).contains(At))
            Covered = true;
    }
    return Covered;
}

TEST(PickPoint, HiddenPointIsNotPickedThroughTheSeriesInFront)
{
    auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    const TChartSnapshot Snapshot = Chart->Snapshot();
    const TScene S = BuildScene(*Chart, Target);
    // Behind the peak, seen from above the front: points under the face of a nearer,
    // higher series. The pointer on such a point lies on its line, at no distance at
    // all, yet reads the series in front, or a stretch of its own line that shows.
    const int Count = int(Snapshot.Series.size());
    int Checked = 0;
    for (int P = 0; P < Count; ++P)
        for (int K = 0; K < Count; ++K) {
            const QPointF At =
                DrawnPoint(S.Static.Layout, Count, P, K, Snapshot.Series[std::size_t(P)].Values[K]);
            if (!CoveredInFront(S.Series, P, At))
                continue;
            ++Checked;
            SCOPED_TRACE(testing::Message() << "series " << P << " point " << K);
            const TPickedPoint Got = PickPoint(S.Series, S.Static.Layout, Snapshot.Series, At);
            ASSERT_TRUE(Got.Found()) << "the face in front has its own line near";
            EXPECT_FALSE(Got.Position == P && Got.Distance < 1e-9);
        }
    EXPECT_GT(Checked, 0);
}

struct TTextRow {
    const char* Name;
    QString Title;
    int Position;
    int Index;
    double Value;
    QLocale Locale;
    QString Expected;
};

void PrintTo(const TTextRow& Row, std::ostream* Out)
{
    *Out << Row.Name;
}

class ReadoutTextTest : public testing::TestWithParam<TTextRow> {};

TEST_P(ReadoutTextTest, SaysSeriesXAndValueInTheChartsTerms)
{
    const TTextRow& Row = GetParam();
    std::vector<double> Values(std::size_t(Row.Index + 1), 0.0);
    Values.back() = Row.Value;
    std::vector<TSeriesSnapshot> Series(std::size_t(Row.Position + 1));
    Series.back().Values = Values;
    Series.back().Title = Row.Title;
    EXPECT_EQ(ReadoutText(Series, {Row.Position, Row.Index, 0, {}}, Row.Locale), Row.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReadoutTextTest,
    testing::Values(
        TTextRow{
            "DefaultTitleCountsFromOne", {}, 9, 9, 11.968, QLocale::c(), "Series 10, X 9: 11.97"},
        TTextRow{"OwnTitle", "Peak", 0, 0, 0.004, QLocale::c(), "Peak, X 0: 0.00"},
        TTextRow{"RoundsHalfAway", {}, 0, 3, 2.5, QLocale::c(), "Series 1, X 3: 2.50"},
        TTextRow{"NegativeValue", {}, 1, 12, -3.14159, QLocale::c(), "Series 2, X 12: -3.14"},
        TTextRow{"GermanDecimalsAndGroups",
                 {},
                 0,
                 1000,
                 1234.5,
                 QLocale(QLocale::German),
                 "Series 1, X 1.000: 1.234,50"}),
    [](const testing::TestParamInfo<TTextRow>& Info) { return std::string(Info.param.Name); });

// The shown chart as a user hovers over it.
class ReadoutOnScreenTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_chart = ShownChart();
        QApplication::processEvents();
        // The pointer starts away from the lines (Qt drops a move to where it already is),
        // then leaves the chart.
        QTest::mouseMove(m_chart.get(), QPoint(1, 1));
        QEvent Leave(QEvent::Leave);
        QApplication::sendEvent(m_chart.get(), &Leave);
        // A pixel near the peak (series 10, X 9) whose nearest visible line is the peak's.
        const TChartSnapshot Snapshot = m_chart->Snapshot();
        const TScene S = BuildScene(*m_chart, QRectF(m_chart->rect()));
        const QPointF Peak = DrawnPoint(S.Static.Layout, 20, 9, 9, Snapshot.Series[9].Values[9]);
        for (int DY = -3; DY <= 3 && m_peak.isNull(); ++DY)
            for (int DX = -3; DX <= 3 && m_peak.isNull(); ++DX) {
                const QPoint At = Peak.toPoint() + QPoint(DX, DY);
                const TPickedPoint Got =
                    PickPoint(S.Series, S.Static.Layout, Snapshot.Series, QPointF(At));
                if (Got.Position == 9 && Got.Index == 9 && Got.Distance < 1)
                    m_peak = At;
            }
        ASSERT_FALSE(m_peak.isNull());
    }

    // The pointer comes onto the chart at At, as the window system reports it: entering,
    // then moving.
    void Hover(const QPoint& At)
    {
        if (!m_chart->hasMouseTracking()) {
            const QPointF Local(At);
            QEnterEvent Enter(Local, Local, QPointF(m_chart->mapToGlobal(At)));
            QApplication::sendEvent(m_chart.get(), &Enter);
        }
        QTest::mouseMove(m_chart.get(), At);
    }

    static bool TipHidden()
    {
        // Qt lets a tip linger a moment before it goes.
        return QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000);
    }

    std::unique_ptr<TChart> m_chart;
    QPoint m_peak;
};

TEST_F(ReadoutOnScreenTest, HoveringThePeakReadsItAndLeavingHidesIt)
{
    EXPECT_FALSE(m_chart->hasMouseTracking()) << "tracked while the pointer is elsewhere";
    Hover(m_peak);
    EXPECT_TRUE(m_chart->hasMouseTracking());
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Series 10, X 9: 11.97"));

    // Off every line (the title's row): the readout goes.
    const QPoint Off(m_chart->width() / 2, 3);
    QTest::mouseMove(m_chart.get(), Off);
    EXPECT_TRUE(TipHidden());

    // Away from the lines, resting shows the chart's own tip.
    QHelpEvent Help(QEvent::ToolTip, Off, m_chart->mapToGlobal(Off));
    QApplication::sendEvent(m_chart.get(), &Help);
    EXPECT_EQ(QToolTip::text(), m_chart->toolTip());

    // Back on the peak, then out of the chart: the readout goes with the pointer.
    Hover(m_peak);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Series 10, X 9: 11.97"));
    QEvent Leave(QEvent::Leave);
    QApplication::sendEvent(m_chart.get(), &Leave);
    EXPECT_FALSE(m_chart->hasMouseTracking()) << "still tracked after the pointer left";
    EXPECT_TRUE(TipHidden());
}

TEST_F(ReadoutOnScreenTest, ANewFrameRenewsTheReadoutWhereThePointerRests)
{
    Hover(m_peak);
    ASSERT_EQ(QToolTip::text(), QStringLiteral("Series 10, X 9: 11.97"));
    // The next frame: the same bell, the hovered series now titled.
    FillBell(*m_chart, 20, 30);
    m_chart->SeriesList()[9]->SetTitle(QStringLiteral("Middle row"));
    QApplication::processEvents(); // the paint, then the renewal it posted
    QApplication::processEvents();
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Middle row, X 9: 11.97"));

    // Resting on the line keeps the readout: the chart's tip does not replace it.
    QHelpEvent Help(QEvent::ToolTip, m_peak, m_chart->mapToGlobal(m_peak));
    QApplication::sendEvent(m_chart.get(), &Help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Middle row, X 9: 11.97"));
}

TEST_F(ReadoutOnScreenTest, TheReadoutGoesWhenAMenuOrADialogOpens)
{
    struct TOpening {
        const char* Name;
        std::function<void(TChart&)> Open;
    };
    const TOpening Openings[] = {
        {"the chart's menu by a right-click",
         [](TChart& Chart) {
             QContextMenuEvent Menu(QContextMenuEvent::Mouse, QPoint(5, 5),
                                    Chart.mapToGlobal(QPoint(5, 5)));
             QApplication::sendEvent(&Chart, &Menu);
         }},
        {"a dialog that takes the keys",
         [](TChart& Chart) {
             auto* Dialog = new QDialog(&Chart);
             Dialog->setAttribute(Qt::WA_DeleteOnClose);
             Dialog->show();
             Dialog->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(Dialog));
         }},
    };
    for (const TOpening& Opening : Openings) {
        SCOPED_TRACE(Opening.Name);
        m_chart->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_chart.get()));
        QTest::mouseMove(m_chart.get(), QPoint(1, 1)); // a move to where it is would be dropped
        Hover(m_peak);
        ASSERT_TRUE(QToolTip::isVisible());
        ASSERT_EQ(QToolTip::text(), QStringLiteral("Series 10, X 9: 11.97"));
        Opening.Open(*m_chart);
        EXPECT_TRUE(TipHidden());
        // A frame painted meanwhile (a run goes on under the menu) must not bring it back.
        m_chart->repaint();
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_FALSE(QToolTip::isVisible());
        if (QWidget* Popup = QApplication::activePopupWidget())
            Popup->close();
        for (QDialog* Dialog : m_chart->findChildren<QDialog*>())
            Dialog->close();
        QEvent Leave(QEvent::Leave);
        QApplication::sendEvent(m_chart.get(), &Leave);
    }
}

} // namespace
