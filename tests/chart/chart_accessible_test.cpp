// SPDX-License-Identifier: GPL-3.0-or-later
// The chart as a screen reader sees it, and the focus mark keyboard users see.
#include "chart_keys.h"
#include "chart_summary.h"
#include "chart_test_support.h"
#include "shown_chart.h"
#include "tvalues_window.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

using namespace chart_test;

namespace {

QAccessibleInterface* Interface(TChart& Chart)
{
    return QAccessible::queryAccessibleInterface(&Chart);
}

TEST(ChartAccessible, IsAChartNamedByItsTitle)
{
    const auto Chart = MakeChart();
    QAccessibleInterface* Found = Interface(*Chart);
    ASSERT_NE(Found, nullptr);
    EXPECT_EQ(Found->role(), QAccessible::Chart);
    EXPECT_EQ(Found->text(QAccessible::Name), QStringLiteral("f=exp((-x^2-y^2)/10)/sqrt(2*pi)"));
    Chart->SetTitleText(QStringLiteral("Another title"));
    EXPECT_EQ(Found->text(QAccessible::Name), QStringLiteral("Another title"));
    // A name given on purpose wins, as for every widget.
    Chart->setAccessibleName(QStringLiteral("Bell"));
    EXPECT_EQ(Found->text(QAccessible::Name), QStringLiteral("Bell"));
}

// Series of the given point values, in order.
void Fill(TChart& Chart, const std::vector<std::vector<double>>& Lines)
{
    Chart.SeriesList().Clear();
    for (const std::vector<double>& Line : Lines) {
        TLineSeries* Series = Chart.CreateLineSeries();
        Series->SetParentChart(&Chart.Model());
        for (const double Value : Line)
            Series->AddY(Value, QString(), Red);
    }
}

TEST(ChartAccessible, TheDescriptionIsTheSummaryThenTheOwnersAccountAndTheHelpIsTheTooltip)
{
    const auto Chart = MakeChart();
    QAccessibleInterface* Found = Interface(*Chart);
    const auto Summary = [&] { return ChartSummary(Chart->Snapshot()); };
    EXPECT_FALSE(Summary().isEmpty());
    EXPECT_EQ(Found->text(QAccessible::Description), Summary());
    // It follows the data.
    FillBell(*Chart, 20, 30);
    EXPECT_TRUE(Summary().startsWith(QStringLiteral("A round bell")));
    EXPECT_EQ(Found->text(QAccessible::Description), Summary());
    Chart->setAccessibleDescription(QStringLiteral("Size 20, frame 30."));
    EXPECT_EQ(Found->text(QAccessible::Description),
              Summary() + QStringLiteral(" Size 20, frame 30."));
    EXPECT_EQ(Found->text(QAccessible::Help), ChartKeysTip());
    EXPECT_EQ(Chart->toolTip(), ChartKeysTip());
}

TEST(ChartAccessible, ComingBackFromAMenuOrADialogOnlyTheNameIsRead)
{
    // What the user did there is told next; a long description read first would hide it.
    const auto Chart = MakeChart();
    FillBell(*Chart, 20, 30);
    QAccessibleInterface* Found = Interface(*Chart);
    const struct {
        const char* Name;
        Qt::FocusReason Reason;
        bool Quiet;
    } Returns[] = {
        {"back from a menu", Qt::PopupFocusReason, true},
        {"back from a dialog or another window", Qt::ActiveWindowFocusReason, true},
        {"reached by Tab", Qt::TabFocusReason, false},
        {"clicked", Qt::MouseFocusReason, false},
    };
    for (const auto& Return : Returns) {
        SCOPED_TRACE(Return.Name);
        QFocusEvent In(QEvent::FocusIn, Return.Reason);
        QApplication::sendEvent(Chart.get(), &In);
        EXPECT_EQ(Found->text(QAccessible::Description).isEmpty(), Return.Quiet);
        EXPECT_FALSE(Found->text(QAccessible::Name).isEmpty());
    }
    // Asked again a moment later, the whole account is there.
    QFocusEvent In(QEvent::FocusIn, Qt::PopupFocusReason);
    QApplication::sendEvent(Chart.get(), &In);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !Found->text(QAccessible::Description).isEmpty(); }, 3000));
}

TEST(ChartAccessible, TooltipNamesTheWaysToTurnZoomPanAndSaveByMouseAndKeyboard)
{
    // Each way the chart answers to, said with what it does.
    struct TWay {
        const char* Name;
        const char* Said;
    };
    const TWay Ways[] = {
        {"drag turns", "Drag to turn the chart"},
        {"wheel zooms", "use the wheel to zoom"},
        {"double-click restores", "double-click to restore the view"},
        {"Shift or middle drag pans", "Zoomed in, Shift+drag or a middle drag moves it"},
        {"right-click copies or saves", "Right-click to copy or save the image"},
        {"arrow keys turn", "arrow keys turn"},
        {"plus and minus zoom", "+ and - zoom"},
        {"D and Shift+D deepen and flatten", "D and Shift+D make the box deeper and shallower"},
        {"Home restores", "Home restores"},
        {"Shift+F10 or the Menu key opens the menu", "Shift+F10 or the Menu key opens the menu"},
        {"Ctrl+C copies", "Ctrl+C copies"},
        {"Ctrl+S saves", "Ctrl+S saves"},
    };
    const auto Chart = MakeChart();
    const QString Tip = Chart->toolTip();
    for (const TWay& Way : Ways) {
        SCOPED_TRACE(Way.Name);
        EXPECT_TRUE(Tip.contains(QLatin1StringView(Way.Said))) << Tip.toStdString();
    }
    // The keys are for the chart alone.
    EXPECT_TRUE(Tip.contains(QStringLiteral("By keyboard, with the focus on the chart:")));
}

TEST(ChartAccessible, ShowValuesOpensTheValuesAsATableThatFollowsTheSettledFrame)
{
    // The values are read in a real table of their own (what a screen reader walks cell by
    // cell): the chart itself offers none.
    const auto Chart = ShownChart();
    Fill(*Chart, {{1.234, -2.5, std::nan("")}, {3}});
    Chart->SeriesList()[0]->SetTitle(QStringLiteral("Alpha"));
    EXPECT_EQ(Interface(*Chart)->tableInterface(), nullptr);
    Chart->setFocus();
    QTest::keyClick(Chart.get(), Qt::Key_T, Qt::ControlModifier);
    TValuesWindow* Values = Chart->ValuesWindow();
    ASSERT_NE(Values, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Values));
    const QAbstractItemModel& Table = *Values->TableView()->model();
    ASSERT_EQ(Table.rowCount(), 2);
    ASSERT_EQ(Table.columnCount(), 3);
    // Rows headed as the legend heads them, columns as the bottom axis labels the points.
    EXPECT_EQ(Table.headerData(0, Qt::Vertical).toString(), QStringLiteral("Alpha"));
    EXPECT_EQ(Table.headerData(1, Qt::Vertical).toString(), QStringLiteral("Series 2"));
    EXPECT_EQ(Table.headerData(2, Qt::Horizontal).toString(), QStringLiteral("2"));
    EXPECT_EQ(Table.data(Table.index(0, 1)).toString(), QStringLiteral("-2.50"));

    // While a run holds the notices the table stays; released, it follows the chart.
    Chart->HoldDataNotices(true);
    Fill(*Chart, {{4, 5}});
    QApplication::processEvents();
    EXPECT_EQ(Table.rowCount(), 2);
    Chart->HoldDataNotices(false);
    EXPECT_EQ(Table.rowCount(), 1);
    EXPECT_EQ(Table.data(Table.index(0, 1)).toString(), QStringLiteral("5.00"));
    Values->close();
}

TEST(ChartAccessible, TheKeysAreToldInTheHelp)
{
    for (const char* Key : {"arrow keys", "+ and -", "Home", "Shift+F10", "Menu key", "Ctrl+C",
                            "Ctrl+S", "Ctrl+T", "Return", "Page Up", "P goes", "S plays", "Shift+S",
                            "C across", "G the", "H says", "Escape"}) {
        SCOPED_TRACE(Key);
        EXPECT_TRUE(ChartKeysTip().contains(QLatin1StringView(Key)));
    }
}

// A key held down: its press, Repeats auto-repeated presses and releases, and its release.
void Hold(QWidget& Widget, Qt::Key Key, int Repeats)
{
    QTest::keyPress(&Widget, Key);
    for (int I = 0; I < Repeats; ++I) {
        QKeyEvent Release(QEvent::KeyRelease, Key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&Widget, &Release);
        QKeyEvent Press(QEvent::KeyPress, Key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&Widget, &Press);
    }
}

struct TFeedbackStep {
    const char* Name;
    std::function<void(TChart&)> Do;
    QStringList Told; // what the chart announces, in order
};

TEST(ChartAccessible, TurningZoomingRestoringAndCopyingAreToldOnceTheKeysRest)
{
    const auto Chart = ShownChart();
    Chart->setFocus(Qt::OtherFocusReason);
    QSignalSpy Told(Chart.get(), &TChart::Announcement);
    const TFeedbackStep Steps[] = {
        {"right held: nothing while it repeats", [](TChart& C) { Hold(C, Qt::Key_Right, 2); }, {}},
        {"right let go: the view once",
         [](TChart& C) { QTest::keyRelease(&C, Qt::Key_Right); },
         {"Rotation 0 degrees, elevation 345, zoom 100 percent."}},
        {"down",
         [](TChart& C) { QTest::keyClick(&C, Qt::Key_Down); },
         {"Rotation 0 degrees, elevation 340, zoom 100 percent."}},
        {"plus twice: one gesture, told once",
         [](TChart& C) {
             QTest::keyClick(&C, Qt::Key_Plus);
             QTest::keyClick(&C, Qt::Key_Plus);
         },
         {"Rotation 0 degrees, elevation 340, zoom 150 percent."}},
        {"ten quick taps of Right: told once",
         [](TChart& C) {
             for (int I = 0; I < 10; ++I)
                 QTest::keyClick(&C, Qt::Key_Right);
         },
         {"Rotation 50 degrees, elevation 340, zoom 150 percent."}},
        {"Alt+Right and Meta+Right are left to others",
         [](TChart& C) {
             QTest::keyClick(&C, Qt::Key_Right, Qt::AltModifier);
             QTest::keyClick(&C, Qt::Key_Right, Qt::MetaModifier);
             QTest::keyClick(&C, Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier);
         },
         {}},
        {"Home",
         [](TChart& C) { QTest::keyClick(&C, Qt::Key_Home); },
         {"Rotation 345 degrees, elevation 345, zoom 100 percent."}},
        {"a key that turns nothing", [](TChart& C) { QTest::keyClick(&C, Qt::Key_A); }, {}},
        {"Ctrl+C",
         [](TChart& C) { QTest::keyClick(&C, Qt::Key_C, Qt::ControlModifier); },
         {"Image copied to the clipboard."}},
    };
    for (const TFeedbackStep& Step : Steps) {
        SCOPED_TRACE(Step.Name);
        Told.clear();
        Step.Do(*Chart);
        QTest::qWait(TViewLimits::SettleMs + 100);
        QStringList Texts;
        for (const QList<QVariant>& Signal : std::as_const(Told))
            Texts << Signal.at(0).toString();
        EXPECT_EQ(Texts, Step.Told);
    }
}

struct TMenuOpening {
    const char* Name;
    std::function<void(QWindow&)> Open;
};

void ShiftF10(QWindow& Window)
{
    QTest::keyClick(&Window, Qt::Key_F10, Qt::ShiftModifier);
}

// The Menu key as the X11 platform delivers it: a keyboard context menu event to the window,
// at the mouse pointer, which Qt hands to the focus widget (offscreen sends none).
void MenuKey(QWindow& Window)
{
    QContextMenuEvent Event(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    QApplication::sendEvent(&Window, &Event);
}

// Shift+F10 and the Menu key open the chart's menu at the chart; the keys that follow go to the
// menu, not to the view; every item is read with its shortcut, and stays readable at every
// opening (no item outlives the menu it was read in).
TEST(ChartAccessible, TheMenuOpensByKeyboardAtTheChartAndItsItemsNameTheirShortcuts)
{
    const auto Chart = ShownChart();
    Chart->setFocus(Qt::OtherFocusReason);
    QWindow& Window = *Chart->window()->windowHandle();
    const TMenuOpening Openings[] = {
        {"Shift+F10", ShiftF10},
        {"the Menu key", MenuKey},
        {"Shift+F10 again", ShiftF10},
    };
    for (const TMenuOpening& Opening : Openings) {
        SCOPED_TRACE(Opening.Name);
        Opening.Open(Window);
        auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(Menu, nullptr);
        EXPECT_TRUE(QRect(Chart->mapToGlobal(QPoint()), Chart->size()).contains(Menu->pos()));
        // Its first item is current, so a screen reader reads it as the menu opens.
        EXPECT_EQ(Menu->activeAction(), Menu->actions().constFirst());
        QAccessibleInterface* Items = QAccessible::queryAccessibleInterface(Menu);
        QStringList Names;
        for (int I = 0; I < Items->childCount(); ++I) {
            QAccessibleInterface* Item = Items->child(I);
            ASSERT_NE(Item, nullptr);
            EXPECT_TRUE(Item->isValid());
            if (Item->role() == QAccessible::MenuItem)
                Names << Item->text(QAccessible::Name);
        }
        EXPECT_EQ(Names, (QStringList{"Copy image\tCtrl+C", "Save image…\tCtrl+S", "Picture size",
                                      "Show values…\tCtrl+T", "Restore view", "Depth", "Colours"}));
        const int Elevation = Chart->Elevation();
        QTest::keyClick(&Window, Qt::Key_Down);
        QTest::keyClick(&Window, Qt::Key_Escape);
        EXPECT_EQ(Chart->Elevation(), Elevation);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

// Back from the menu, what a screen reader reads of the focus (name, role, description) is at
// most 20 words, and the confirmation is told after the focus came back, so it is heard last
// and not cut off by the focus text.
TEST(ChartAccessible, BackFromTheMenuAtMostTwentyWordsComeBeforeTheConfirmation)
{
    const auto Chart = ShownChart();
    Chart->setFocus(Qt::OtherFocusReason);
    QWindow& Window = *Chart->window()->windowHandle();
    const struct {
        const char* Name;
        Qt::Key Key;
        QStringList Told;
    } Choices[] = {
        {"Return on Copy image", Qt::Key_Return, {"Image copied to the clipboard."}},
        {"Escape", Qt::Key_Escape, {}},
    };
    for (const auto& Choice : Choices) {
        SCOPED_TRACE(Choice.Name);
        ShiftF10(Window);
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        QStringList Told;
        bool FocusBackFirst = true;
        const QMetaObject::Connection Listening =
            QObject::connect(Chart.get(), &TChart::Announcement, [&](const QString& Text) {
                FocusBackFirst = FocusBackFirst && Chart->hasFocus();
                Told << Text;
            });
        QTest::keyClick(&Window, Choice.Key);
        QApplication::processEvents();
        QObject::disconnect(Listening);
        ASSERT_TRUE(Chart->hasFocus());
        QAccessibleInterface* Found = Interface(*Chart);
        const QString Read = Found->text(QAccessible::Name) + QStringLiteral(" chart ") +
                             Found->text(QAccessible::Description);
        EXPECT_LE(Read.split(u' ', Qt::SkipEmptyParts).size(), 20) << Read.toStdString();
        EXPECT_EQ(Told, Choice.Told);
        EXPECT_TRUE(FocusBackFirst);
    }
}

// The chart beside a button, as in the program's window, to move the focus by Tab.
class TChartFocus : public ::testing::Test {
protected:
    void SetUp() override
    {
        Window.resize(420, 300);
        auto* Layout = new QVBoxLayout(&Window);
        Chart = MakeChart().release();
        FillBell(*Chart, 20, 30);
        Layout->addWidget(Chart);
        Button = new QPushButton(QStringLiteral("Start"), &Window);
        Layout->addWidget(Button);
        Window.show();
        Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        Button->setFocus(Qt::OtherFocusReason);
    }

    QWidget Window;
    TChart* Chart = nullptr;
    QPushButton* Button = nullptr;
};

// Pixels that differ between two images of one size, within Band pixels of the edge and
// farther in.
struct TDifference {
    int AtEdge = 0;
    int Inside = 0;
};

TDifference Compare(const QImage& A, const QImage& B, int Band)
{
    TDifference Found;
    for (int Y = 0; Y < A.height(); ++Y)
        for (int X = 0; X < A.width(); ++X) {
            if (A.pixel(X, Y) == B.pixel(X, Y))
                continue;
            const bool Edge =
                X < Band || Y < Band || X >= A.width() - Band || Y >= A.height() - Band;
            ++(Edge ? Found.AtEdge : Found.Inside);
        }
    return Found;
}

TEST_F(TChartFocus, TabShowsTheStylesFocusMarkAlongTheEdgeAndLeavingRemovesIt)
{
    const QImage Unfocused = Chart->grab().toImage();
    QTest::keyClick(Button, Qt::Key_Tab);
    ASSERT_TRUE(Chart->hasFocus());
    const QImage Focused = Chart->grab().toImage();
    ASSERT_EQ(Focused.size(), Unfocused.size());
    const TDifference Marked = Compare(Unfocused, Focused, 4);
    // Every edge pixel row and column changes somewhere: a frame all round.
    EXPECT_GT(Marked.AtEdge, 2 * (Focused.width() + Focused.height()));
    EXPECT_EQ(Marked.Inside, 0) << "the mark must not cover the chart";

    QTest::keyClick(Chart, Qt::Key_Tab);
    ASSERT_FALSE(Chart->hasFocus());
    const TDifference Left = Compare(Unfocused, Chart->grab().toImage(), 4);
    EXPECT_EQ(Left.AtEdge + Left.Inside, 0);
}

} // namespace
