// SPDX-License-Identifier: GPL-3.0-or-later
// Where the main window opens on screens of every size and scale: the stored frame is
// 423 x 327 at (142, 104), the form's own.
#include "form_fixture.h"
#include "tspinedit.h"
#include "window_placement.h"

#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QScreen>

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct TScreenCase {
    const char* Name;
    QSize Pixels;    // the screen in device pixels
    double Scale;    // the desktop's scale factor
    int PanelRows;   // device pixels a panel takes at the bottom
    QPoint Expected; // where the frame goes
};

const QRect Stored(142, 104, 423, 327);

// Qt's logical screen, as QScreen::availableGeometry gives it: device pixels divided by
// the scale; a panel takes its rows off the bottom.
QRect AvailableArea(const TScreenCase& Case)
{
    const auto Logical = [&](int Device) { return int(std::floor(Device / Case.Scale)); };
    return QRect(0, 0, Logical(Case.Pixels.width()),
                 Logical(Case.Pixels.height() - Case.PanelRows));
}

TEST(WindowPlacement, TheWholeFrameIsOnTheScreenMovedNoFurtherThanNeeded)
{
    const TScreenCase Cases[] = {
        {"desktop at 100 %", {1920, 1080}, 1, 40, {142, 104}},
        {"desktop at 200 %", {3840, 2160}, 2, 80, {142, 104}},
        {"laptop at 125 %", {1280, 800}, 1.25, 48, {142, 104}},
        // 640 x 400: the bottom would be at 431, and the size field and Start below it.
        {"laptop at 200 %", {1280, 800}, 2, 0, {142, 73}},
        {"laptop at 200 % with a panel", {1280, 800}, 2, 64, {142, 41}},
        {"small laptop at 150 %", {1366, 768}, 1.5, 48, {142, 104}},
        // 731 x 411.
        {"wide laptop at 175 %", {1280, 720}, 1.75, 0, {142, 84}},
        // 512 x 384 logical: too narrow as well.
        {"netbook at 200 %", {1024, 768}, 2, 0, {89, 57}},
        // 400 x 300: smaller than the frame, whose top-left corner stays on the screen.
        {"tiny screen at 200 %", {800, 600}, 2, 0, {0, 0}},
    };
    for (const TScreenCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const QRect Available = AvailableArea(Case);
        const QPoint Placed = PlaceFrame(Stored, Available);
        EXPECT_EQ(Placed, Case.Expected);
        const QRect Frame(Placed, Stored.size());
        if (Stored.width() <= Available.width() && Stored.height() <= Available.height())
            EXPECT_TRUE(Available.contains(Frame)) << "the whole frame is reachable";
        else
            EXPECT_TRUE(Available.contains(Frame.topLeft())) << "the title bar is reachable";
    }
}

TEST(WindowPlacement, ScreensAwayFromTheOrigin)
{
    struct TCase {
        const char* Name;
        QRect Frame;
        QRect Available;
        QPoint Expected;
    };
    const TCase Cases[] = {
        // A panel on the left or at the top moves the area's origin.
        {"panel on the left", Stored, QRect(180, 0, 1100, 800), {180, 104}},
        {"panel at the top", Stored, QRect(0, 120, 1280, 680), {142, 120}},
        // A second screen left of the first: negative coordinates are normal there.
        {"on a screen to the left",
         QRect(-600, 100, 423, 327),
         QRect(-1280, 0, 1280, 400),
         {-600, 73}},
        // Stored on a screen that is gone: pulled onto the one that remains.
        {"stored right of every screen",
         QRect(2500, 104, 423, 327),
         QRect(0, 0, 1280, 760),
         {857, 104}},
        {"stored above every screen", QRect(142, -500, 423, 327), QRect(0, 0, 1280, 760), {142, 0}},
        {"no screen known", Stored, QRect(), {142, 104}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(PlaceFrame(Case.Frame, Case.Available), Case.Expected);
    }
}

using TFormOnScreen = TFormTest;

// Also run on a 1280 x 800 screen at scale 2 (640 x 400 device-independent pixels), where
// the stored place would put the size field and Start below the bottom edge.
TEST_F(TFormOnScreen, TheWholeWindowAndItsControlsAreOnTheScreen)
{
    const QRect Available = Form->screen()->availableGeometry();
    const QRect Frame = Form->frameGeometry();
    EXPECT_TRUE(Available.contains(Frame))
        << "window at " << Frame.x() << ", " << Frame.y() << "; screen " << Available.width()
        << " x " << Available.height();
    for (const QWidget* Control :
         {static_cast<QWidget*>(Form->SpinEdit1), static_cast<QWidget*>(Form->Button2)}) {
        const QRect OnScreen(Control->mapToGlobal(QPoint(0, 0)), Control->size());
        EXPECT_TRUE(Available.contains(OnScreen)) << Control->objectName().toStdString();
    }
    if (Available.contains(Stored)) {
        EXPECT_EQ(Frame, Stored) << "a window that fits stays where it was stored";
    } else {
        ASSERT_EQ(Available, QRect(0, 0, 640, 400)) << "only the small screen is expected";
        EXPECT_EQ(Frame, QRect(142, 73, 423, 327)) << "moved up just enough";
    }
}

} // namespace
