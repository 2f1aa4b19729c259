// SPDX-License-Identifier: GPL-3.0-or-later
// The chart drawn larger: pictures of any size in proportion to the stored chart, the widget
// drawn at a scale (the window's zoom, the chart alone on the screen) with the pointer's readout,
// the data cursor's mark and panning following the drawing, and the sizes pictures are taken at
// chosen from the chart's menu by keys.
#include "chart_pick.h"
#include "chart_picture.h"
#include "chart_picture_size.h"
#include "chart_renderer.h"
#include "shown_chart.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using namespace chart_test;

namespace {

constexpr QSize Stored(400, 250);

TEST(PictureScale, IsTheSmallerOfTheSidesRatiosToTheStoredChart)
{
    struct TRow {
        const char* Name;
        QSize Size;
        double Scale;
    };
    const TRow Rows[] = {
        {"the stored size", {400, 250}, 1},
        {"twice", {800, 500}, 2},
        {"1280 x 720, bound by its height", {1280, 720}, 2.88},
        {"1920 x 1080", {1920, 1080}, 4.32},
        {"3840 x 2160", {3840, 2160}, 8.64},
        {"a square, bound by its width", {1000, 1000}, 2.5},
        {"a tall strip", {100, 1000}, 0.25},
        {"smaller than stored", {200, 200}, 0.5},
        {"an empty size draws as stored", {0, 250}, 1},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        EXPECT_DOUBLE_EQ(FittedScale(Row.Size, Stored), Row.Scale);
    }
}

bool IsInk(QRgb P)
{
    return qAlpha(P) > 128 && qGray(P) < 110;
}

// The rows of Image within Box (picture pixels) that hold ink: the text's height as drawn.
int InkRows(const QImage& Image, const QRectF& Box)
{
    const QRect Area = Box.toAlignedRect() & Image.rect();
    int First = -1, Last = -1;
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
        for (int X = Area.left(); X <= Area.right(); ++X)
            if (IsInk(Image.pixel(X, Y))) {
                if (First < 0)
                    First = Y;
                Last = Y;
                break;
            }
    return First < 0 ? 0 : Last - First + 1;
}

QRectF Scaled(const QRectF& Box, double Scale)
{
    return {Box.topLeft() * Scale, Box.size() * Scale};
}

// The title and the tick labels of a picture: the scene laid out on the picture's size over its
// scale, and its text drawn that much larger, as the picture's own pixels show.
TEST(PictureScale, TitleAndTickLabelsAreAsLargeAsThePictureIsToTheStoredChart)
{
    struct TRow {
        const char* Name;
        QSize Size;
        double Scale;     // 0: fitted to the size
        int TitleAtLeast; // picture pixels of the title's ink
    };
    const TRow Rows[] = {
        {"the stored size", {400, 250}, 0, 8},
        {"1920 x 1080", {1920, 1080}, 0, 40},
        {"3840 x 2160", {3840, 2160}, 0, 80},
        {"--scale 2 alone", {800, 500}, 2, 17},
        {"1920 x 1080 at --scale 2", {1920, 1080}, 2, 17},
    };
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    const TChartSnapshot Snapshot = Chart->Snapshot();
    const TScene StoredScene = BuildScene(*Chart, QRectF(QPointF(), QSizeF(Stored)));
    const double Line = QFontMetricsF(Snapshot.Font).height();
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        const TRenderTarget Target{Row.Size, 1, false,
                                   Row.Scale > 0 ? Row.Scale : FittedScale(Row.Size, Stored)};
        const TScene S = BuildScene(*Chart, Target.ChartArea());
        const TChartLayout& L = S.Static.Layout;
        // Laid out on the picture's size over the scale, text and legend measured with the
        // stored font: where the picture is bound by its height, the layout is the stored
        // chart's height.
        EXPECT_NEAR(L.Target.width() * Target.Scale, Row.Size.width(), 1e-9);
        EXPECT_NEAR(L.Target.height() * Target.Scale, Row.Size.height(), 1e-9);
        ASSERT_FALSE(L.Title.isEmpty());
        EXPECT_DOUBLE_EQ(L.Title.height(), StoredScene.Static.Layout.Title.height());
        EXPECT_DOUBLE_EQ(L.Title.height() * Target.Scale, Line * Target.Scale);
        if (Row.Scale == 0 &&
            Row.Size.height() * Stored.width() <= Row.Size.width() * Stored.height()) {
            EXPECT_EQ(L.LeftTicks.Count, StoredScene.Static.Layout.LeftTicks.Count);
        }

        TChartRenderer Renderer;
        QImage Picture;
        ASSERT_FALSE(RenderImage(Snapshot, Target, Renderer, Picture));
        ASSERT_EQ(Picture.size(), Row.Size);
        // The title's ink fills most of its line, at the picture's scale (a font's hinting at
        // eleven pixels makes it a little shorter than at larger sizes).
        const int Title = InkRows(Picture, Scaled(L.Title, Target.Scale));
        EXPECT_GE(Title, Row.TitleAtLeast);
        EXPECT_GE(Title, 0.6 * Line * Target.Scale);
        EXPECT_LE(Title, Line * Target.Scale + 1);
        // Every tick label, the digits' ink in its box, as much larger.
        const std::size_t TickLabels = S.Static.Labels.size() - 1; // the title is last
        ASSERT_GE(TickLabels, 5u);
        for (std::size_t I = 0; I < TickLabels; ++I) {
            const TSceneText& Label = S.Static.Labels[I];
            SCOPED_TRACE(Label.Text.toStdString());
            EXPECT_DOUBLE_EQ(Label.Box.height(), Line);
            const int Digits = InkRows(Picture, Scaled(Label.Box, Target.Scale));
            EXPECT_GE(Digits, 0.5 * Line * Target.Scale);
            EXPECT_LE(Digits, Line * Target.Scale + 1);
        }
    }
}

// A chart of the window's size at zoom 2, as the window's zoom sets it up.
std::unique_ptr<TChart> ScaledChart(double Scale)
{
    auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    Chart->resize((QSizeF(Stored) * Scale).toSize());
    Chart->SetScale(Scale);
    Chart->show();
    Chart->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Chart.get()));
    QApplication::processEvents();
    return Chart;
}

TEST(ScaledChart, ShowsWhatAPictureOfItsSizeShowsAndCopiesIt)
{
    for (const double Scale : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(Scale);
        const auto Chart = ScaledChart(Scale);
        EXPECT_EQ(Chart->ChartArea(), QRectF(QPointF(), QSizeF(Stored)));
        EXPECT_EQ(Chart->sizeHint(), Chart->size());
        const TRenderTarget Target = Chart->Export().Target();
        EXPECT_EQ(Target.Size, Chart->size());
        EXPECT_EQ(Target.Scale, Scale);
        // The widget's pixels are the picture's: the same drawing at the same scale.
        const QImage Shown = Chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
        TChartRenderer Renderer;
        QImage Picture;
        ASSERT_FALSE(RenderImage(Chart->Snapshot(), Target, Renderer, Picture));
        EXPECT_EQ(Shown, Picture.convertToFormat(QImage::Format_RGB32));
        Chart->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(Chart.get(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->image().size(), Chart->size());
    }
}

// Where the peak (series 10, X 9) is drawn, in the chart's own pixels.
QPointF PeakOf(const TChart& Chart)
{
    const TScene S = BuildScene(Chart, Chart.ChartArea());
    return DrawnPoint(S.Static.Layout, 20, 9, 9, Chart.Snapshot().Series[9].Values[9]);
}

TEST(ScaledChart, ThePointerReadsThePointDrawnUnderIt)
{
    const auto Chart = ScaledChart(2);
    QTest::mouseMove(Chart.get(), QPoint(1, 1));
    // A pixel of the widget near the peak whose nearest visible line, in the chart's pixels,
    // is the peak's.
    const TScene S = BuildScene(*Chart, Chart->ChartArea());
    const TChartSnapshot Snapshot = Chart->Snapshot();
    const QPoint Peak = (PeakOf(*Chart) * 2).toPoint();
    QPoint At;
    for (int DY = -4; DY <= 4 && At.isNull(); ++DY)
        for (int DX = -4; DX <= 4 && At.isNull(); ++DX) {
            const TPickedPoint Got = PickPoint(S.Series, S.Static.Layout, Snapshot.Series,
                                               QPointF(Peak + QPoint(DX, DY)) / 2);
            if (Got.Position == 9 && Got.Index == 9 && Got.Distance < 1)
                At = Peak + QPoint(DX, DY);
        }
    ASSERT_FALSE(At.isNull());
    const QPointF Local(At);
    QEnterEvent Enter(Local, Local, QPointF(Chart->mapToGlobal(At)));
    QApplication::sendEvent(Chart.get(), &Enter);
    QTest::mouseMove(Chart.get(), At);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Series 10, X 9: 11.97"));
    QEvent Leave(QEvent::Leave);
    QApplication::sendEvent(Chart.get(), &Leave);
}

// The pixels that differ between two pictures of the same size, as a rectangle.
QRect Changed(const QImage& Before, const QImage& After)
{
    QRect Area;
    for (int Y = 0; Y < Before.height(); ++Y)
        for (int X = 0; X < Before.width(); ++X)
            if (Before.pixel(X, Y) != After.pixel(X, Y))
                Area |= QRect(X, Y, 1, 1);
    return Area;
}

TEST(ScaledChart, TheDataCursorsRingIsDrawnOnItsPointAtTheScale)
{
    const auto Chart = ScaledChart(2);
    Chart->setFocus(Qt::OtherFocusReason);
    const QImage Before = Chart->grab().toImage();
    QTest::keyClick(Chart.get(), Qt::Key_Return); // on the highest point, the peak
    ASSERT_TRUE(Chart->Explorer().Exploring());
    const QImage Marked = Chart->grab().toImage();
    // The ring, five of the chart's pixels round the point and two of them wide with its halo:
    // ten and four of the widget's, on the point drawn at the scale.
    const QRect Ring = Changed(Before, Marked);
    ASSERT_FALSE(Ring.isEmpty());
    const QPointF Peak = PeakOf(*Chart) * 2;
    EXPECT_NEAR(QRectF(Ring).center().x(), Peak.x(), 1.5);
    EXPECT_NEAR(QRectF(Ring).center().y(), Peak.y(), 1.5);
    EXPECT_GE(Ring.width(), 2 * (10 + 2));
    EXPECT_LE(Ring.width(), 2 * (10 + 4) + 2);
    // The readout beside it reads the point.
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("11.97, highest, Series 10, X 9"));
    QTest::keyClick(Chart.get(), Qt::Key_Escape);
}

TEST(ScaledChart, TheFocusMarkIsAsWideAsTheChartIsDrawnLarge)
{
    for (const double Scale : {1.0, 2.0, 3.0}) {
        SCOPED_TRACE(Scale);
        // A window of a button and the chart, which Tab reaches as a keyboard user does.
        QWidget Window;
        auto* Button = new QPushButton(QStringLiteral("Before"), &Window);
        TChart* Chart = MakeChart().release();
        Chart->setParent(&Window);
        FillBell(*Chart, 20, 30);
        Chart->setGeometry(QRect(QPoint(0, 40), (QSizeF(Stored) * Scale).toSize()));
        Chart->SetScale(Scale);
        Window.resize(Chart->geometry().bottomRight().x() + 1, Chart->geometry().bottom() + 1);
        Window.show();
        Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        Button->setFocus();
        const QImage Before = Chart->grab().toImage();
        QTest::keyClick(Button, Qt::Key_Tab);
        ASSERT_TRUE(Chart->hasFocus());
        const QImage Focused = Chart->grab().toImage();
        // Along each edge, at its middle, the columns or rows the mark took.
        const auto Band = [&](QPoint From, QPoint Step) {
            int N = 0;
            for (QPoint At = From;
                 Focused.rect().contains(At) && Focused.pixel(At) != Before.pixel(At) && N < 100;
                 At += Step)
                ++N;
            return N;
        };
        const int W = Focused.width(), H = Focused.height();
        const int Wide = int(std::lround(2 * Scale));
        EXPECT_EQ(Band({0, H / 2}, {1, 0}), Wide);
        EXPECT_EQ(Band({W - 1, H / 2}, {-1, 0}), Wide);
        EXPECT_EQ(Band({W / 2, 0}, {0, 1}), Wide);
        EXPECT_EQ(Band({W / 2, H - 1}, {0, -1}), Wide);
    }
}

TEST(ScaledChart, ADragPansTheViewByItsLengthInTheChartsPixels)
{
    const auto Chart = ScaledChart(2);
    Chart->SetZoom(200);
    const QPoint From = Chart->rect().center();
    QTest::mousePress(Chart.get(), Qt::MiddleButton, Qt::NoModifier, From);
    // Slow: a pixel a move, half a pixel of the chart's each, which add up.
    for (int K = 1; K <= 10; ++K)
        QTest::mouseMove(Chart.get(), From + QPoint(K, 0));
    QTest::mouseMove(Chart.get(), From + QPoint(60, 40));
    QTest::mouseRelease(Chart.get(), Qt::MiddleButton, Qt::NoModifier, From + QPoint(60, 40));
    EXPECT_EQ(Chart->HorizOffset(), 30);
    EXPECT_EQ(Chart->VertOffset(), 20);
}

// The picture sizes, chosen as a user does: the menu opened by keys, its Picture size submenu.
class PictureSizeMenuTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_chart = ScaledChart(1.5);
        m_chart->setFocus(Qt::OtherFocusReason);
    }

    // Opens the menu by Shift+F10 and the Picture size submenu, and takes its item Item (0 is
    // the chart's own size) with the arrow keys and Return.
    void Choose(int Item)
    {
        QTest::keyClick(m_chart.get(), Qt::Key_F10, Qt::ShiftModifier);
        auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(Menu, nullptr);
        while (Menu->activeAction() != m_chart->PictureSizes().Menu()->menuAction())
            QTest::keyClick(Menu, Qt::Key_Down);
        QTest::keyClick(Menu, Qt::Key_Right);
        auto* Sizes = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_EQ(Sizes, m_chart->PictureSizes().Menu());
        if (!Sizes->activeAction())
            QTest::keyClick(Sizes, Qt::Key_Down);
        for (int K = 0; K < Item; ++K)
            QTest::keyClick(Sizes, Qt::Key_Down);
        QTest::keyClick(Sizes, Qt::Key_Return);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }

    // Takes item Other size… and types Width, Tab, Height and the closing key into the size
    // dialog once it is open, as a user does; returns once it has closed.
    void TypeOtherSize(const QString& Width, const QString& Height, Qt::Key Close)
    {
        bool Typed = false;
        QTimer Poll;
        Poll.setInterval(10);
        QObject::connect(&Poll, &QTimer::timeout, [&] {
            QWidget* Dialog = QApplication::activeModalWidget();
            if (!Dialog || !Dialog->isActiveWindow())
                return;
            Poll.stop();
            QList<QSpinBox*> Fields = Dialog->findChildren<QSpinBox*>();
            if (Fields.size() != 2) {
                ADD_FAILURE() << "a dialog of " << Fields.size() << " number fields";
                Dialog->close(); // a dialog left open would hold the test for ever
                return;
            }
            std::sort(Fields.begin(), Fields.end(),
                      [](const QSpinBox* A, const QSpinBox* B) { return A->y() < B->y(); });
            // The width first, with the focus; a screen reader names each field by its label.
            QSpinBox* WidthField = Fields[0];
            QSpinBox* HeightField = Fields[1];
            EXPECT_TRUE(WidthField->hasFocus());
            EXPECT_EQ(QAccessible::queryAccessibleInterface(WidthField)->text(QAccessible::Name),
                      QStringLiteral("Width:"));
            QTest::keyClicks(QApplication::focusWidget(), Width);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_TRUE(HeightField->hasFocus());
            EXPECT_EQ(QAccessible::queryAccessibleInterface(HeightField)->text(QAccessible::Name),
                      QStringLiteral("Height:"));
            QTest::keyClicks(QApplication::focusWidget(), Height);
            QTest::keyClick(QApplication::focusWidget(), Close);
            Typed = true;
        });
        Poll.start();
        Choose(4);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Typed && !QApplication::activeModalWidget(); }));
    }

    std::unique_ptr<TChart> m_chart;
};

TEST_F(PictureSizeMenuTest, APresetSizeIsTheSizeOfEveryPictureDrawnInProportion)
{
    QSignalSpy Told(m_chart.get(), &TChart::Announcement);
    const QSize Shown = m_chart->size() * m_chart->devicePixelRatioF();
    EXPECT_EQ(m_chart->PictureSizes().ShownAction()->text(),
              QStringLiteral("As shown (%1 × %2)").arg(Shown.width()).arg(Shown.height()));
    struct TRow {
        const char* Name;
        int Item;
        QSize Size; // empty: the chart's on screen
        double Scale;
        QString Notice;
    };
    const TRow Rows[] = {
        {"1920 x 1080", 2, {1920, 1080}, 4.32, "Pictures are taken at 1920 × 1080 pixels."},
        {"3840 x 2160", 3, {3840, 2160}, 8.64, "Pictures are taken at 3840 × 2160 pixels."},
        {"1280 x 720", 1, {1280, 720}, 2.88, "Pictures are taken at 1280 × 720 pixels."},
        {"back to the chart's own",
         0,
         {},
         1.5,
         "Pictures are taken at the chart's size on screen."},
    };
    for (const TRow& Row : Rows) {
        SCOPED_TRACE(Row.Name);
        Told.clear();
        Choose(Row.Item);
        ASSERT_EQ(Told.size(), 1);
        EXPECT_EQ(Told.at(0).at(0).toString(), Row.Notice);
        const TRenderTarget Target = m_chart->Export().Target();
        EXPECT_EQ(Target.DevicePixels(), Row.Size.isEmpty() ? Shown : Row.Size);
        EXPECT_DOUBLE_EQ(Target.Scale, Row.Scale);
        // The item chosen is checked, and only it.
        int Checked = 0;
        for (const QAction* Item : m_chart->PictureSizes().Menu()->actions())
            Checked += Item->isChecked() ? 1 : 0;
        EXPECT_EQ(Checked, 1);
        Told.clear();
        QTest::keyClick(m_chart.get(), Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->image().size(),
                  Row.Size.isEmpty() ? Shown : Row.Size);
        ASSERT_EQ(Told.size(), 1);
        EXPECT_EQ(Told.at(0).at(0).toString(),
                  Row.Size.isEmpty()
                      ? QStringLiteral("Image copied to the clipboard.")
                      : QStringLiteral("Image of %1 × %2 pixels copied to the clipboard.")
                            .arg(Row.Size.width())
                            .arg(Row.Size.height()));
    }
}

TEST_F(PictureSizeMenuTest, AnOtherSizeIsTypedInADialogAndEscapeKeepsTheLastOne)
{
    QAction* Other = m_chart->PictureSizes().OtherAction();
    TypeOtherSize(QStringLiteral("1000"), QStringLiteral("800"), Qt::Key_Return);
    EXPECT_EQ(m_chart->Export().PictureSize(), QSize(1000, 800));
    EXPECT_DOUBLE_EQ(m_chart->Export().Target().Scale, 2.5);
    EXPECT_TRUE(Other->isChecked());
    EXPECT_EQ(Other->text(), QStringLiteral("Other size (1000 × 800)…"));
    // Asked again, the dialog proposes it; Escape keeps it.
    TypeOtherSize(QStringLiteral("5"), QStringLiteral("5"), Qt::Key_Escape);
    EXPECT_EQ(m_chart->Export().PictureSize(), QSize(1000, 800));
    EXPECT_TRUE(Other->isChecked());
    // A side beyond the largest a format takes is not taken as it is typed, nor one of none:
    // the fifth digit is refused, and the height keeps what it had.
    TypeOtherSize(QStringLiteral("99999"), QStringLiteral("0"), Qt::Key_Return);
    EXPECT_EQ(m_chart->Export().PictureSize(), QSize(9999, 800));
}

} // namespace
