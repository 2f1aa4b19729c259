// SPDX-License-Identifier: GPL-3.0-or-later
// The window drawn larger as a user asks for it: Ctrl+Plus, Ctrl+=, Ctrl+Minus and Ctrl+0
// wherever the focus is, the steps of the chart menu's Window zoom, each step's layout against
// the stored one times its factor, the screen's room, and presenting: F11, the chart alone on
// the whole screen with every key and a run, and Escape or F11 back to the window as it was.
// Also run on a 3840 x 2160 screen (CMakeLists.txt), where every step has room.
#include "form_fixture.h"

#include "chart_picture.h"
#include "form_zoom.h"
#include "spin_hit.h"
#include "tchart.h"
#include "tnotice.h"
#include "tspinedit.h"
#include "video_module.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using TFormZoomTest = TFormTest;

constexpr QRect StoredFrame(142, 104, 423, 327);

struct TStoredPlace {
    const char* Name;
    QRect Geometry;
};
const TStoredPlace StoredPlaces[] = {
    {"Chart1", QRect(0, 8, 400, 250)},
    {"SpinEdit1", QRect(8, 264, 121, 22)},
    {"Button2", QRect(136, 264, 75, 25)},
};

// Stored times Factor, each edge to the nearest pixel.
QRect Times(const QRect& Stored, double Factor)
{
    const auto Edge = [Factor](int At) { return int(std::lround(At * Factor)); };
    const int Left = Edge(Stored.x()), Top = Edge(Stored.y());
    return {Left, Top, Edge(Stored.x() + Stored.width()) - Left,
            Edge(Stored.y() + Stored.height()) - Top};
}

// The steps whose window has room on the form's screen: the window, framed, within its free
// area.
std::vector<int> StepsWithRoom(const QWidget& Form)
{
    const QRect Available = Form.screen()->availableGeometry();
    std::vector<int> Steps;
    for (const int Step : WindowZoomSteps)
        if (std::lround(StoredFrame.width() * Step / 100.0) <= Available.width() &&
            std::lround(StoredFrame.height() * Step / 100.0) <= Available.height())
            Steps.push_back(Step);
    return Steps;
}

bool BigScreen(const QWidget& Form)
{
    return Form.screen()->availableGeometry().width() >= 3840;
}

TEST_F(TFormZoomTest, TheKeysZoomTheWindowWhereverTheFocusIs)
{
    struct TPress {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers = Qt::ControlModifier;
    };
    struct TRow {
        const char* Name;
        std::vector<TPress> Presses;
        int Zoom;
        const char* Notice;
    };
    const TRow Rows[] = {
        {"Ctrl+Plus", {{Qt::Key_Plus}}, 125, "Window zoom 125 percent."},
        {"Ctrl+Plus as Shift makes it",
         {{Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier}},
         125,
         "Window zoom 125 percent."},
        {"Ctrl+=", {{Qt::Key_Equal}}, 125, "Window zoom 125 percent."},
        {"the keypad's plus",
         {{Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier}},
         125,
         "Window zoom 125 percent."},
        {"the keypad's minus",
         {{Qt::Key_Plus}, {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier}},
         100,
         "Window zoom 100 percent."},
        {"twice", {{Qt::Key_Plus}, {Qt::Key_Equal}}, 150, "Window zoom 150 percent."},
        {"in and out",
         {{Qt::Key_Plus}, {Qt::Key_Plus}, {Qt::Key_Minus}},
         125,
         "Window zoom 125 percent."},
        {"Ctrl+0 back to the stored size",
         {{Qt::Key_Plus}, {Qt::Key_Plus}, {Qt::Key_0}},
         100,
         "Window zoom 100 percent."},
        {"Ctrl+Minus at the stored size stays, and says so",
         {{Qt::Key_Minus}},
         100,
         "Window zoom 100 percent."},
    };
    QWidget* const Focuses[] = {Form->SpinEdit1, Form->Button2, Form->Chart1};
    for (QWidget* Focus : Focuses) {
        for (const TRow& Row : Rows) {
            SCOPED_TRACE(Focus->objectName().toStdString() + ": " + Row.Name);
            Form->Zoom().SetZoom(100);
            Focus->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), Focus);
            const QString SizeText = Form->SpinEdit1->text();
            for (const TPress& Press : Row.Presses)
                QTest::keyClick(QApplication::focusWidget(), Press.Key, Press.Modifiers);
            EXPECT_EQ(Form->Zoom().Zoom(), Row.Zoom);
            EXPECT_DOUBLE_EQ(Form->Chart1->Scale(), Row.Zoom / 100.0);
            EXPECT_EQ(Form->Notice()->FullText().toStdString(), Row.Notice);
            // The keys did nothing else where the focus is, and it stays there.
            EXPECT_EQ(QApplication::focusWidget(), Focus);
            EXPECT_EQ(Form->SpinEdit1->text(), SizeText);
            EXPECT_EQ(Form->Chart1->Zoom(), 100) << "the chart's own view zoomed too";
        }
    }
}

TEST_F(TFormZoomTest, EachStepIsTheStoredLayoutTimesItsFactorAndTheStoredSizeComesBackWhole)
{
    Form->Notice()->Clear();
    const QImage Before = Form->grab().toImage();
    const QSize StoredClient = Form->size();
    const QFont StoredTip = QToolTip::font();
    ASSERT_GT(StoredTip.pointSizeF(), 0);
    const std::vector<int> Steps = StepsWithRoom(*Form);
    // Every screen has room for half as much again; the large one for every step.
    ASSERT_GE(Steps.size(), 3u);
    if (BigScreen(*Form)) {
        EXPECT_EQ(Steps.size(), std::size(WindowZoomSteps));
    }
    for (const int Step : Steps) {
        SCOPED_TRACE(Step);
        const double Factor = Step / 100.0;
        ASSERT_TRUE(Form->Zoom().SetZoom(Step));
        for (const TStoredPlace& Place : StoredPlaces) {
            SCOPED_TRACE(Place.Name);
            EXPECT_EQ(Form->findChild<QWidget*>(Place.Name)->geometry(),
                      Times(Place.Geometry, Factor));
        }
        // The fonts, but the chart's, which draws the stored one at its scale.
        for (const QWidget* Control :
             {static_cast<QWidget*>(Form->SpinEdit1), static_cast<QWidget*>(Form->Button2),
              static_cast<QWidget*>(Form->Notice())})
            EXPECT_EQ(Control->font().pixelSize(), std::lround(11 * Factor));
        EXPECT_EQ(Form->Chart1->font().pixelSize(), 11);
        EXPECT_DOUBLE_EQ(Form->Chart1->Scale(), Factor);
        // The readouts' tool tips too.
        EXPECT_DOUBLE_EQ(QToolTip::font().pointSizeF(), StoredTip.pointSizeF() * Factor);
        // Laid out as stored, but for the part of a pixel each side lost to rounding.
        EXPECT_NEAR(Form->Chart1->ChartArea().width(), 400, 1 / Factor);
        EXPECT_NEAR(Form->Chart1->ChartArea().height(), 250, 1 / Factor);
        // The window holds it all, within the screen's free area; the notice right of Start.
        EXPECT_EQ(Form->size(), (QSizeF(StoredClient) * Factor).toSize());
        EXPECT_TRUE(Form->screen()->availableGeometry().contains(Form->frameGeometry()));
        const QRect Start = Form->Button2->geometry();
        const QRect Notice = Form->Notice()->parentWidget()->geometry();
        EXPECT_EQ(Notice.left(), Start.right() + 1 + std::lround(8 * Factor));
        EXPECT_EQ(Notice.top(), Start.top());
    }
    ASSERT_TRUE(Form->Zoom().SetZoom(100));
    EXPECT_EQ(Form->frameGeometry(), StoredFrame);
    EXPECT_EQ(Form->size(), StoredClient);
    for (const TStoredPlace& Place : StoredPlaces)
        EXPECT_EQ(Form->findChild<QWidget*>(Place.Name)->geometry(), Place.Geometry);
    EXPECT_EQ(Form->SpinEdit1->font().pixelSize(), 11);
    EXPECT_FALSE(Form->Chart1->testAttribute(Qt::WA_SetFont)) << "the chart's font stays set";
    EXPECT_EQ(QToolTip::font(), StoredTip);
    Form->Notice()->Clear();
    EXPECT_EQ(Form->grab().toImage(), Before) << "the stored window, pixel for pixel";
}

TEST_F(TFormZoomTest, APictureAtTheWindowsSizeIsTheChartAsTheScreenShowsIt)
{
    Form->Chart1->setFocus(Qt::TabFocusReason);
    for (const int Step : StepsWithRoom(*Form)) {
        SCOPED_TRACE(Step);
        ASSERT_TRUE(Form->Zoom().SetZoom(Step));
        const TRenderTarget Target = Form->Chart1->Export().Target();
        EXPECT_EQ(Target.DevicePixels(), Form->Chart1->size() * Form->Chart1->devicePixelRatioF());
        EXPECT_DOUBLE_EQ(Target.Scale, Step / 100.0);
        QTest::keyClick(Form->Chart1, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->image().size(), Target.DevicePixels());
    }
}

// The size field's arrows and Start drawn at the zoom, where the stored layout times the zoom
// puts them, and a click there does what it does at 100 percent.
TEST_F(TFormZoomTest, TheSizeFieldsArrowsAreWhereTheStoredOnesAreTimesTheZoom)
{
    TSpinEdit& Spin = *Form->SpinEdit1;
    const QRect Up = SpinPartRect(Spin, QStyle::SC_SpinBoxUp);
    const QRect Down = SpinPartRect(Spin, QStyle::SC_SpinBoxDown);
    ASSERT_FALSE(Up.isEmpty());
    for (const int Step : StepsWithRoom(*Form)) {
        SCOPED_TRACE(Step);
        const double Factor = Step / 100.0;
        ASSERT_TRUE(Form->Zoom().SetZoom(Step));
        const QRect ZoomedUp = SpinPartRect(Spin, QStyle::SC_SpinBoxUp);
        EXPECT_NEAR(ZoomedUp.left(), Up.left() * Factor, 1.5);
        EXPECT_NEAR(ZoomedUp.width(), Up.width() * Factor, 1.5);
        EXPECT_NEAR(ZoomedUp.height(), Up.height() * Factor, 1.5);
        const int Before = Spin.Value();
        QTest::mouseClick(&Spin, Qt::LeftButton, Qt::NoModifier,
                          (QRectF(Up).center() * Factor).toPoint());
        EXPECT_EQ(Spin.Value(), Before + 1);
        QTest::mouseClick(&Spin, Qt::LeftButton, Qt::NoModifier,
                          (QRectF(Down).center() * Factor).toPoint());
        EXPECT_EQ(Spin.Value(), Before);
    }
    ASSERT_TRUE(Form->Zoom().SetZoom(100));
    EXPECT_EQ(SpinPartRect(Spin, QStyle::SC_SpinBoxUp), Up);
    EXPECT_EQ(Spin.style(), QApplication::style()) << "the style stays the zoom's";
}

TEST_F(TFormZoomTest, TheWindowNeverGrowsBeyondTheScreensRoom)
{
    const std::vector<int> Steps = StepsWithRoom(*Form);
    Form->Chart1->setFocus(Qt::TabFocusReason);
    for (std::size_t K = 0; K < std::size(WindowZoomSteps) + 1; ++K)
        QTest::keyClick(Form->Chart1, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(Form->Zoom().Zoom(), Steps.back());
    EXPECT_TRUE(Form->screen()->availableGeometry().contains(Form->frameGeometry()));
    EXPECT_EQ(Form->Notice()->FullText().toStdString(),
              Steps.back() == 400 ? "Window zoom 400 percent."
                                  : "Window zoom " + std::to_string(Steps.back()) +
                                        " percent: the screen has no room for more.");
    // The menu offers the steps with room, the one shown checked.
    QMenu& Menu = *Form->Zoom().ZoomMenu();
    emit Menu.aboutToShow();
    for (const QAction* Item : Menu.actions()) {
        if (Item->data().isNull())
            continue;
        const int Step = Item->data().toInt();
        SCOPED_TRACE(Step);
        EXPECT_EQ(Item->isEnabled(), std::find(Steps.begin(), Steps.end(), Step) != Steps.end());
        EXPECT_EQ(Item->isChecked(), Step == Steps.back());
    }
}

TEST_F(TFormZoomTest, TheChartsMenuZoomsStepByStepAndTellsIt)
{
    QMenu& Menu = *Form->Zoom().ZoomMenu();
    QAction* At150 = nullptr;
    for (QAction* Item : Menu.actions())
        if (Item->data().toInt() == 150)
            At150 = Item;
    ASSERT_NE(At150, nullptr);
    At150->trigger();
    EXPECT_EQ(Form->Zoom().Zoom(), 150);
    EXPECT_EQ(Form->Notice()->FullText(), QStringLiteral("Window zoom 150 percent."));
    Form->Zoom().LargerAction()->trigger();
    EXPECT_EQ(Form->Zoom().Zoom(), StepsWithRoom(*Form).size() > 3 ? 200 : 150);
    Form->Zoom().NormalAction()->trigger();
    EXPECT_EQ(Form->Zoom().Zoom(), 100);
    Form->Zoom().SmallerAction()->trigger();
    EXPECT_EQ(Form->Zoom().Zoom(), 100);
}

TEST_F(TFormZoomTest, APictureOfAChosenSizeIsRefusedByTheFormatsLimitBeforeTheFileIsTouched)
{
    // The chart on screen is small; the picture chosen is not, and the video's area limit sees
    // the picture's.
    SetVideoModuleFolder(QStringLiteral(GAUSSBELL_MODULE_BUILD_DIR));
    Form->Chart1->Export().SetPictureSize({16383, 16383});
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString File = QDir(Folder.path()).filePath(QStringLiteral("large.mp4"));
    const TError Error = Form->SaveAnimationTo(File, 20, {});
    EXPECT_EQ(Error.Kind(), TError::TKind::Limit);
    EXPECT_TRUE(Error.Reason().startsWith(QStringLiteral("A frame of 16383 × 16383 pixels")))
        << Error.Reason().toStdString();
    EXPECT_FALSE(QFile::exists(File));
}

using TFormPresentTest = TFormTest;

// Whether the notice tells a run's end at the size field's 20.
bool RunFinished(TForm1& Form)
{
    return Form.Notice()->FullText().startsWith(QStringLiteral("Run finished: size 20, 30 frames"));
}

TEST_F(TFormPresentTest, F11ShowsTheChartAloneOnTheScreenAndEscapeOrF11GivesTheWindowBack)
{
    const QRect Screen = Form->screen()->geometry();
    for (const Qt::Key Back : {Qt::Key_Escape, Qt::Key_F11}) {
        for (const int Zoom : {100, 150}) {
            SCOPED_TRACE(std::string(Back == Qt::Key_Escape ? "Escape" : "F11") + " at " +
                         std::to_string(Zoom));
            ASSERT_TRUE(Form->Zoom().SetZoom(Zoom));
            Form->SpinEdit1->setFocus(Qt::TabFocusReason);
            const QRect Frame = Form->frameGeometry();
            Form->Notice()->Clear();
            const QImage Before = Form->grab().toImage();
            QTest::keyClick(Form->SpinEdit1, Qt::Key_F11);
            ASSERT_TRUE(Form->Zoom().Presenting());
            EXPECT_TRUE(Form->isFullScreen());
            // The window system sizes the window once it has made it full screen.
            EXPECT_TRUE(QTest::qWaitFor([&] { return Form->geometry() == Screen; }));
            EXPECT_EQ(Form->Chart1->geometry(), QRect(QPoint(), Screen.size()));
            // In proportion to the screen, as the stored chart is to its own size.
            EXPECT_DOUBLE_EQ(Form->Chart1->Scale(), FittedScale(Screen.size(), {400, 250}));
            EXPECT_FALSE(Form->SpinEdit1->isVisible());
            EXPECT_FALSE(Form->Button2->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), Form->Chart1);
            EXPECT_EQ(Form->Notice()->FullText(),
                      QStringLiteral("Presenting. Escape or F11 returns to the window."));
            // The window's zoom waits.
            QTest::keyClick(Form->Chart1, Qt::Key_Plus, Qt::ControlModifier);
            EXPECT_EQ(Form->Zoom().Zoom(), Zoom);

            QTest::keyClick(Form->Chart1, Back);
            EXPECT_FALSE(Form->Zoom().Presenting());
            EXPECT_FALSE(Form->isFullScreen());
            EXPECT_TRUE(QTest::qWaitFor([&] { return Form->frameGeometry() == Frame; }));
            EXPECT_EQ(Form->Chart1->geometry(), Times(StoredPlaces[0].Geometry, Zoom / 100.0));
            EXPECT_DOUBLE_EQ(Form->Chart1->Scale(), Zoom / 100.0);
            EXPECT_TRUE(Form->SpinEdit1->isVisible());
            EXPECT_TRUE(Form->Button2->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), Form->SpinEdit1);
            EXPECT_EQ(Form->Notice()->FullText(), QStringLiteral("Back in the window."));
            // As it was, the chart below the controls again, pixel for pixel.
            EXPECT_LT(Form->children().indexOf(Form->Chart1),
                      Form->children().indexOf(Form->SpinEdit1));
            Form->Notice()->Clear();
            EXPECT_EQ(Form->grab().toImage(), Before);
        }
    }
}

TEST_F(TFormPresentTest, EveryChartKeyWorksThereAndARunIsStartedAndWatchedWithoutLeaving)
{
    Form->Zoom().PresentAction()->trigger();
    ASSERT_TRUE(Form->Zoom().Presenting());
    TChart& Chart = *Form->Chart1;
    ASSERT_EQ(QApplication::focusWidget(), &Chart);
    // Ctrl+R starts a run; it draws its thirty frames on the whole screen.
    QTest::keyClick(&Chart, Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return RunFinished(*Form); }, 10000));
    EXPECT_TRUE(Form->Zoom().Presenting());
    EXPECT_EQ(Chart.SeriesList().Count(), 20);
    // Turning and the view's zoom.
    QTest::keyClick(&Chart, Qt::Key_Left);
    EXPECT_EQ(Chart.Rotation(), 340);
    QTest::keyClick(&Chart, Qt::Key_Plus);
    EXPECT_EQ(Chart.Zoom(), 125);
    // Exploring: Escape first stops exploring, then leaves.
    QTest::keyClick(&Chart, Qt::Key_Return);
    EXPECT_TRUE(Chart.Explorer().Exploring());
    EXPECT_EQ(Form->Notice()->FullText(), QStringLiteral("11.97, highest, Series 10, X 9"));
    QTest::keyClick(&Chart, Qt::Key_Escape);
    EXPECT_FALSE(Chart.Explorer().Exploring());
    EXPECT_TRUE(Form->Zoom().Presenting());
    // The run's own keys: Space replays the frames kept.
    QTest::keyClick(&Chart, Qt::Key_Comma);
    EXPECT_EQ(Form->Notice()->FullText(), QStringLiteral("Frame 29 of 30."));
    QTest::keyClick(&Chart, Qt::Key_Escape);
    EXPECT_FALSE(Form->Zoom().Presenting());
}

TEST_F(TFormPresentTest, StartInTheChartsMenuRunsAsStartDoes)
{
    EXPECT_EQ(Form->StartAction()->text().section(u'\t', 0, 0), QStringLiteral("Start"));
    EXPECT_EQ(Form->StartAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    Form->Chart1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Form->Chart1, Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return RunFinished(*Form); }, 10000));
    EXPECT_EQ(GridSize, 20);
    EXPECT_EQ(Form->Chart1->SeriesList().Count(), 20);
}

} // namespace
