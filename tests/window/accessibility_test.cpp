// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a screen reader and a keyboard user meet it.
#include "accessibility_events.h"
#include "error_box_watcher.h"
#include "form_fixture.h"
#include "window_probe.h"

#include "bell_animation.h"
#include "chart_summary.h"
#include "tchart.h"
#include "tnotice.h"
#include "tspinedit.h"
#include "tvalues_window.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {

using TFormAccessibility = TFormTest;

QAccessibleInterface* Interface(QObject* Object)
{
    return QAccessible::queryAccessibleInterface(Object);
}

TEST_F(TFormAccessibility, TheWindowIsAWindowCaptionedForm1)
{
    QAccessibleInterface* Window = Interface(Form.get());
    ASSERT_NE(Window, nullptr);
    EXPECT_EQ(Window->role(), QAccessible::Window);
    EXPECT_EQ(Window->text(QAccessible::Name), QStringLiteral("Form1"));
}

TEST_F(TFormAccessibility, ComponentsAsAScreenReaderMeetsThem)
{
    struct TComponent {
        QWidget* Widget;
        QAccessible::Role Role;
        QString Name;
    };
    const std::vector<TComponent> Components = {
        // A short name: it is read on every return to the chart.
        {Form->Chart1, QAccessible::Chart, "Gaussian bell"},
        {Form->SpinEdit1, QAccessible::SpinBox, "Size"},
        {Form->Button2, QAccessible::Button, "Start"},
    };
    QAccessibleInterface* Window = Interface(Form.get());
    for (const TComponent& Component : Components) {
        SCOPED_TRACE(Component.Name.toStdString());
        QAccessibleInterface* Found = Interface(Component.Widget);
        ASSERT_NE(Found, nullptr);
        EXPECT_EQ(Found->role(), Component.Role);
        EXPECT_EQ(Found->text(QAccessible::Name), Component.Name);
        EXPECT_EQ(Found->parent(), Window);
    }
    // The title on screen stays as stored; its description reads it in words, not symbol by
    // symbol, then says what is drawn, which the title does not, and where the keys are.
    EXPECT_EQ(Form->Chart1->TitleText(), QStringLiteral("f=exp((-x^2-y^2)/10)/sqrt(2*pi)"));
    EXPECT_EQ(Interface(Form->Chart1)->text(QAccessible::Description).toStdString(),
              "No lines drawn. Its title reads f equals e to the power of minus x squared minus y "
              "squared over 10, over the square root of 2 pi. The heights drawn are A times e to "
              "the minus (x squared plus y squared) over 100, over the square root of 2 pi, in "
              "frame A. F1 for keys.");
}

TEST_F(TFormAccessibility, TypingStartsInTheSizeControl)
{
    EXPECT_TRUE(Form->SpinEdit1->hasFocus());
    EXPECT_EQ(Interface(Form.get())->focusChild(), Interface(Form->SpinEdit1));
    // Its text is selected, so what is typed replaces it.
    QTest::keyClicks(QApplication::focusWidget(), "50");
    EXPECT_EQ(Form->SpinEdit1->text(), QStringLiteral("50"));
}

TEST_F(TFormAccessibility, TheChartIsStillReachedByTabAndByAClick)
{
    // From the size control: Start, then round to the chart.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(Form->Button2->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(Form->Chart1->hasFocus());

    Form->SpinEdit1->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(Form->Chart1, Qt::LeftButton, {}, Form->Chart1->rect().center());
    EXPECT_TRUE(Form->Chart1->hasFocus());
}

struct TRunCase {
    const char* Name;
    const char* TypedBefore; // before Start is clicked, or nullptr
    const char* TypedDuring; // while the run handles its first events, or nullptr
    QString Description;     // %1: the frame the size was typed in
    QString Notice;          // the same
    int Lines;               // rows and columns of the values' table afterwards
    QString Growth;          // how the peak grew, in the description after what is drawn
};

TEST_F(TFormAccessibility, RunsAreToldByANoticeAndTheChartDescribesTheFrameItShows)
{
    TAccessibilityEvents Events;
    ASSERT_TRUE(TAccessibilityEvents::Active());
    QAccessibleInterface* Chart = Interface(Form->Chart1);
    const QString Title = u' ' + Form->Chart1->property("TitleSpoken").toString() +
                          QStringLiteral(" The heights drawn are A times e to the minus (x "
                                         "squared plus y squared) over 100, over the square root "
                                         "of 2 pi, in frame A.");
    const QString Keys = QStringLiteral(" F1 for keys.");
    const auto Summary = [&] { return ChartSummary(Form->Chart1->Snapshot()) + u' '; };
    EXPECT_EQ(Chart->text(QAccessible::Description).toStdString(),
              (Summary() + Title.mid(1) + Keys).toStdString());
    TNotice* Notice = Form->Notice();
    EXPECT_FALSE(Notice->isVisible());
    // The values window open beside the chart, as a screen reader user keeps it.
    Form->Chart1->ShowValues();
    const QAbstractItemModel& Table = *Form->Chart1->ValuesWindow()->TableView()->model();

    const std::vector<TRunCase> Runs = {
        {"a run at size 20", nullptr, nullptr, "Size 20, frame 30.",
         "Run finished: size 20, 30 frames, highest value 11.97.", 20,
         " The peak grows by 0.40 a frame, to 11.97 in frame 30."},
        // The one frame drawn before the failure tells nothing of growth.
        {"a run that fails on a negative size", nullptr, "-3",
         "Size -3, frame %1: the run stopped with an error.",
         "Run stopped with an error at frame %1, size -3.", 0, ""},
        {"a run at size 21 after the failure", "21", nullptr, "Size 21, frame 30.",
         "Run finished: size 21, 30 frames, highest value 11.97.", 21,
         " The peak grows by 0.40 a frame, to 11.97 in frame 30."},
    };
    for (const TRunCase& Run : Runs) {
        SCOPED_TRACE(Run.Name);
        TErrorBoxWatcher Watcher;
        // The offscreen platform hands no activation back from an error box.
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        if (Run.TypedBefore)
            TypeSize(*Form->SpinEdit1, Run.TypedBefore);
        std::int32_t TypedIn = 0;
        QString DuringRun;
        QString NoticeDuringRun;
        const int RowsBefore = Table.rowCount();
        int RowsDuringRun = -1;
        QTimer::singleShot(0, Form.get(), [&] {
            DuringRun = Chart->text(QAccessible::Description).remove(Summary());
            RowsDuringRun = Table.rowCount();
            NoticeDuringRun = Interface(Notice)->text(QAccessible::Name);
            if (Run.TypedDuring) {
                TypedIn = FrameNumber;
                TypeSize(*Form->SpinEdit1, Run.TypedDuring);
            }
        });
        Events.Clear();
        ClickStart(*Form);

        // Never the last run's account while this one draws.
        EXPECT_EQ(DuringRun.toStdString(),
                  (QStringLiteral("A run is in progress.") + Title + Keys).toStdString());
        EXPECT_EQ(NoticeDuringRun, QStringLiteral("Run started."));
        const auto Told = [&](const QString& Text) {
            return Run.TypedDuring ? Text.arg(TypedIn + 1) : Text;
        };
        EXPECT_EQ(Chart->text(QAccessible::Description).toStdString(),
                  (Summary() + Told(Run.Description) + Title + Run.Growth + Keys).toStdString());
        // The notice appears anew for the start and for the end: what screen readers speak.
        ASSERT_TRUE(Notice->isVisible());
        QAccessibleInterface* Spoken = Interface(Notice);
        EXPECT_EQ(Spoken->role(), QAccessible::Notification);
        // Inside the window's status bar, where "read status bar" and flat review find it.
        ASSERT_NE(Spoken->parent(), nullptr);
        EXPECT_EQ(Spoken->parent()->role(), QAccessible::StatusBar);
        EXPECT_EQ(Spoken->parent()->parent(), Interface(Form.get()));
        EXPECT_EQ(Spoken->text(QAccessible::Name), Told(Run.Notice));
        EXPECT_EQ(Events.Of(QAccessible::ObjectShow, Notice).size(), 2u);
        EXPECT_EQ(Watcher.Seen().size(), Run.TypedDuring ? 1u : 0u);
        // The values window: unchanged during the run, then the last frame.
        EXPECT_EQ(RowsDuringRun, RowsBefore);
        ASSERT_EQ(Table.rowCount(), Run.Lines);
        ASSERT_EQ(Table.columnCount(), Run.Lines);
        // Its highest cell, by value, reads as the description tells it.
        QString Highest;
        for (int Row = 0; Row < Table.rowCount(); ++Row)
            for (int Column = 0; Column < Table.columnCount(); ++Column) {
                const QString Cell = Table.data(Table.index(Row, Column)).toString();
                if (Highest.isEmpty() || Cell.toDouble() > Highest.toDouble())
                    Highest = Cell;
            }
        EXPECT_EQ(Highest, Run.Lines > 0 ? QStringLiteral("11.97") : QString());
    }
}

TEST_F(TFormAccessibility, ClosingDuringARunEndsInSilenceNotInAnEmptyNotification)
{
    TAccessibilityEvents Events;
    ASSERT_TRUE(TAccessibilityEvents::Active());
    TNotice* Notice = Form->Notice();
    QTimer::singleShot(0, Form.get(), [&] { Form->close(); });
    Events.Clear();
    ClickStart(*Form);
    EXPECT_FALSE(Form->isVisible());
    // "Run started." was shown and spoken; nothing appeared as the window went.
    EXPECT_EQ(Events.Of(QAccessible::ObjectShow, Notice).size(), 1u);
    EXPECT_EQ(Notice->FullText(), QStringLiteral("Run started."));
}

TEST_F(TFormAccessibility, TheNoticeCoversNoComponentAndTheWindowKeepsItsSize)
{
    const QSize Stored = Form->size();
    TypeSize(*Form->SpinEdit1, "100");
    ClickStart(*Form);
    TNotice* Notice = Form->Notice();
    ASSERT_TRUE(Notice->isVisible());
    for (const QWidget* Component :
         std::initializer_list<const QWidget*>{Form->Chart1, Form->SpinEdit1, Form->Button2}) {
        SCOPED_TRACE(Component->objectName().toStdString());
        EXPECT_FALSE(QRect(Notice->mapTo(Form.get(), QPoint(0, 0)), Notice->size())
                         .intersects(Component->geometry()));
    }
    // The whole text is on screen, wrapped inside the window.
    const QRect Shown =
        Form->rect().intersected(QRect(Notice->mapTo(Form.get(), QPoint(0, 0)), Notice->size()));
    EXPECT_EQ(Shown.width(), Notice->width());
    EXPECT_LE(Notice->heightForWidth(Notice->width()), Shown.height());
    EXPECT_EQ(Form->size(), Stored);
}

} // namespace
