// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_fixture.h"

#include "stored_form.h"
#include "tapplication.h"
#include "tchart.h"
#include "tnotice.h"
#include "tspinedit.h"

#include <QAccessible>
#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QVariant>

#include <gtest/gtest.h>

#include <vector>

namespace {

using TForm1Settings = TFormTest;

TEST_F(TForm1Settings, WindowAsStored)
{
    // Offscreen there is no window frame: the stored outer bounds are the client area.
    EXPECT_EQ(Form->frameGeometry(), QRect(142, 104, 423, 327));
    EXPECT_EQ(Form->windowTitle(), "Form1");
    EXPECT_EQ(Form->font().family(), "MS Sans Serif");
    // pixelSize() gives -1 for a font set in points, so this also checks that the size was set in
    // pixels.
    EXPECT_EQ(Form->font().pixelSize(), 11);
    EXPECT_EQ(Form->palette().color(Form->backgroundRole()),
              Form->palette().color(QPalette::Button));
    EXPECT_TRUE(Form->autoFillBackground());
    EXPECT_FALSE(Form->windowIcon().isNull());
}

// Name is the object name findChild looks for, and Geometry is relative to the component's parent.
struct TPlacement {
    const char* Name;
    QRect Geometry;
};

// Two tests share this table: one checks the places at the stored size, the other after resizing.
const std::vector<TPlacement> Placements = {
    {"Chart1", QRect(0, 8, 400, 250)},
    {"SpinEdit1", QRect(8, 264, 121, 22)},
    {"Button2", QRect(136, 264, 75, 25)},
};

TEST_F(TForm1Settings, ComponentsAtTheirPlaces)
{
    for (const TPlacement& Placement : Placements) {
        SCOPED_TRACE(Placement.Name);
        const auto* Component = Form->findChild<QWidget*>(Placement.Name);
        // The ASSERT ends the test before a missing component is dereferenced below.
        ASSERT_NE(Component, nullptr);
        // findChild also searches deeper levels, so the parent is checked separately. The geometry
        // is in the form's coordinates only for a direct child.
        EXPECT_EQ(Component->parentWidget(), Form.get());
        EXPECT_EQ(Component->geometry(), Placement.Geometry);
    }
    EXPECT_EQ(Form->Button2->text(), "Start");
}

TEST_F(TForm1Settings, ComponentsStayPutWhenTheWindowIsResized)
{
    // One size is larger than stored and one smaller. At 200 wide, the chart (400 wide) and
    // Button2 (136 + 75 = 211) reach past the edge and still must not move or shrink.
    for (const QSize Size : {QSize(700, 560), QSize(200, 150)}) {
        Form->resize(Size);
        // Pending layout work runs here, so a layout that moved the components would show up in
        // the checks.
        QApplication::processEvents();
        for (const TPlacement& Placement : Placements) {
            SCOPED_TRACE(Placement.Name);
            EXPECT_EQ(Form->findChild<QWidget*>(Placement.Name)->geometry(), Placement.Geometry);
        }
    }
}

TEST_F(TForm1Settings, ChartAsStored)
{
    struct TSetting {
        const char* Name;
        QVariant Value;
    };
    const std::vector<TSetting> Settings = {
        {"TitleText", QString("f=exp((-x^2-y^2)/10)/sqrt(2*pi)")},
        {"BackWallColor", QColor(Qt::white)},
        {"BackWallClear", true},
        {"LeftAxisAutomatic", false},
        {"LeftAxisAutomaticMaximum", false},
        {"LeftAxisAutomaticMinimum", false},
        {"LeftAxisMaximum", 20.0},
        {"LeftAxisMinimum", 0.0},
        {"Orthogonal", false},
        // Defaults the form keeps.
        {"View3D", true},
        {"Chart3DPercent", 15},
        {"Elevation", 345},
        {"Rotation", 345},
        {"Perspective", 15},
        {"Zoom", 100},
    };
    for (const TSetting& Setting : Settings) {
        SCOPED_TRACE(Setting.Name);
        // The settings are read by name through Qt's property system. A name the chart does not
        // have gives an invalid QVariant, which fails the comparison instead of passing unnoticed.
        EXPECT_EQ(Form->Chart1->property(Setting.Name), Setting.Value);
    }
    EXPECT_EQ(Form->Chart1->SeriesList().Count(), 0);
}

TEST_F(TForm1Settings, SizeControlShowsTwentyWithinTwentyToHundred)
{
    EXPECT_EQ(Form->SpinEdit1->text(), "20");
    EXPECT_EQ(Form->SpinEdit1->MinValue(), 20);
    EXPECT_EQ(Form->SpinEdit1->MaxValue(), 100);
    EXPECT_EQ(Form->SpinEdit1->Increment(), 1);
}

// Which of the form's components holds the focus, if any.
QWidget* FocusedComponent(const TForm1& Form)
{
    for (QWidget* Component :
         {static_cast<QWidget*>(Form.Chart1), static_cast<QWidget*>(Form.SpinEdit1),
          static_cast<QWidget*>(Form.Button2)}) {
        // The focus may sit in a child of the component, such as an editor inside the size
        // control, so ancestors count as well. With no focus, or focus elsewhere, the result is
        // null.
        if (QWidget* Focus = QApplication::focusWidget();
            Focus && (Focus == Component || Component->isAncestorOf(Focus)))
            return Component;
    }
    return nullptr;
}

TEST_F(TForm1Settings, TabVisitsChartSizeControlAndStartInThatOrder)
{
    // The form's stored tab order: the chart, the size control, Start, and round again.
    const std::vector<QWidget*> Expected = {Form->Chart1, Form->SpinEdit1, Form->Button2,
                                            Form->Chart1};

    Form->Chart1->setFocus(Qt::TabFocusReason);
    // The starting point is recorded before any key is pressed. The loop then begins at 1 and
    // presses Tab three times, the last of which has to lead back to the chart.
    std::vector<QWidget*> Visited{FocusedComponent(*Form)};
    for (std::size_t Step = 1; Step < Expected.size(); ++Step) {
        // The key goes to whatever holds the focus at that moment, so each step starts where the
        // previous one ended.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Visited.push_back(FocusedComponent(*Form));
    }
    EXPECT_EQ(Visited, Expected);
}

TEST_F(TForm1Settings, TheNoticeReachesTheWindowsEdgeAndShortensALongPathInTheMiddle)
{
    TNotice* Notice = Form->Notice();
    const QString Folder = QStringLiteral("/home/ann/Pictures/lecture notes/winter term/week 12");
    const QString Told =
        QStringLiteral("Animation saved to %1/bell_animation_size20.gif.").arg(Folder);
    for (const QSize Size : {QSize(423, 327), QSize(380, 300), QSize(900, 327)}) {
        SCOPED_TRACE(testing::Message() << Size.width() << " x " << Size.height());
        Form->resize(Size);
        QApplication::processEvents();
        Notice->Announce(Told);
        // From right of Start to the window's edge, less the gap, whatever the frame took.
        EXPECT_EQ(QRect(Notice->mapTo(Form.get(), QPoint(0, 0)), Notice->size()).right(),
                  Form->width() - 1 - 8);
        // The text on screen may be shortened, but the full message has to stay available, both
        // here and as the accessible name a screen reader speaks.
        EXPECT_EQ(Notice->FullText(), Told);
        const QAccessibleInterface* Spoken = QAccessible::queryAccessibleInterface(Notice);
        ASSERT_NE(Spoken, nullptr);
        EXPECT_EQ(Spoken->text(QAccessible::Name), Told);
        // On screen every word fits; the path keeps its start and its file name.
        const QStringList Shown = Notice->text().split(u' ');
        // Lines break between words, so a single word wider than the notice would be cut off. Each
        // word is therefore measured alone, not the text as a whole.
        for (const QString& Word : Shown)
            EXPECT_LE(Notice->fontMetrics().horizontalAdvance(Word), Notice->contentsRect().width())
                << Word.toStdString();
        EXPECT_TRUE(Notice->text().startsWith(QStringLiteral("Animation saved to /home/")));
        EXPECT_TRUE(Notice->text().endsWith(QStringLiteral("size20.gif.")));
        const bool Shortened = Notice->text() != Told;
        // The tooltip holds the full message only when something was left out. When everything is
        // shown it must be empty, which also clears one left from a narrower size.
        EXPECT_EQ(Notice->toolTip(), Shortened ? Told : QString());
    }
    // Nothing to tell shows nothing.
    Notice->Announce(QString());
    EXPECT_FALSE(Notice->isVisible());
}

TEST_F(TForm1Settings, WhatIsMadeWithoutTheWindowReadsTheChartAsTheWindowHasIt)
{
    // The command line's outputs run uic's code on stand-ins for the widgets; the window runs it
    // on its widgets, and applies the stored font's pixel size itself. Both must give the chart
    // the same settings, size and font.
    const TStoredChart Stored = StoredChart();
    EXPECT_TRUE(Stored.Settings == Form->Chart1->Settings());
    EXPECT_EQ(Stored.Size, Form->Chart1->size());
    EXPECT_EQ(Stored.Font, Form->Chart1->font());
    // The comparison above would also pass if both fonts were wrong in the same way, so the size
    // is checked against the stored 11 as well.
    EXPECT_EQ(Stored.Font.pixelSize(), 11);
}

} // namespace
