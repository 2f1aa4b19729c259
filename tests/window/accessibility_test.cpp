// The main window as a screen reader and a keyboard user meet it.
#include "accessibility_events.h"
#include "error_box_watcher.h"
#include "form_fixture.h"
#include "window_probe.h"

#include "bell_animation.h"
#include "tchart.h"
#include "tspinedit.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstdint>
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
        {Form->Chart1, QAccessible::Chart, "f=exp((-x^2-y^2)/10)/sqrt(2*pi)"},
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
};

TEST_F(TFormAccessibility, TheChartsDescriptionIsToldWhenARunEndsOrFails)
{
    TAccessibilityEvents Events;
    ASSERT_TRUE(TAccessibilityEvents::Active());
    QAccessibleInterface* Chart = Interface(Form->Chart1);
    EXPECT_EQ(Chart->text(QAccessible::Description), QStringLiteral("No lines drawn."));

    const std::vector<TRunCase> Runs = {
        {"a run at size 20", nullptr, nullptr,
         "Size 20, frame 30. 20 lines of 20 points each, highest value 11.97."},
        {"a run that fails on a negative size", nullptr, "-3",
         "Size -3, frame %1: the run stopped with an error. No lines drawn."},
        {"a run at size 21 after the failure", "21", nullptr,
         "Size 21, frame 30. 21 lines of 21 points each, highest value 11.97."},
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
        if (Run.TypedDuring) {
            QTimer::singleShot(0, Form.get(), [&] {
                TypedIn = FrameNumber;
                TypeSize(*Form->SpinEdit1, Run.TypedDuring);
            });
        }
        Events.Clear();
        ClickStart(*Form);

        const QString Expected =
            Run.TypedDuring ? Run.Description.arg(TypedIn + 1) : Run.Description;
        EXPECT_EQ(Chart->text(QAccessible::Description), Expected);
        EXPECT_EQ(Events.Of(QAccessible::DescriptionChanged, Form->Chart1).size(), 1u);
        EXPECT_EQ(Watcher.Seen().size(), Run.TypedDuring ? 1u : 0u);
    }
}

} // namespace
