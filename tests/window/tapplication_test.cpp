// SPDX-License-Identifier: GPL-3.0-or-later
#include "error_box_watcher.h"
#include "paint_counter.h"
#include "tapplication.h"
#include "worker_threads.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

// The instance is dereferenced unchecked, so the application object has to exist before a test
// calls this.
TApplication& Application()
{
    return *TApplication::Instance();
}

// The title is what follows the last directory separator, up to the first full stop, with the
// first letter kept and the rest lowered. The directory has to go first: cutting "/opt/v1.2/Bell"
// at its first full stop would leave "/opt/v1", not "Bell". "/opt/.hidden" is cut at its very
// first character and gives an empty title.
TEST(TitleFromFileName, FollowsTheRule)
{
    struct TCase {
        const char* Name;
        QString Path;
        QString Title;
    };
    const std::vector<TCase> Cases = {
        {"the program itself", "/work/main/build/window/gaussbell", "gaussbell"},
        {"no directory", "gaussbell", "gaussbell"},
        {"upper case after the first letter lowered", "/usr/bin/GAUSSBELL", "Gaussbell"},
        {"first letter keeps its case", "/opt/gaussBell", "gaussbell"},
        {"cut at the extension", "/opt/gaussbell.exe", "gaussbell"},
        {"cut at the first of several full stops", "/opt/Gauss.Bell.bin", "Gauss"},
        {"full stops in the directory do not count", "/opt/v1.2/Bell", "Bell"},
        {"relative directory dropped", "build/window/MyProg", "Myprog"},
        {"letters beyond ASCII lowered", "/opt/ÄPFEL", "Äpfel"},
        {"one letter", "/opt/B", "B"},
        {"name starting with a full stop", "/opt/.hidden", ""},
        {"directory only", "/opt/", ""},
#if defined(Q_OS_WIN)
        {"Windows separators", "C:\\Program Files\\Gauss.Bell\\GAUSSBELL.EXE", "Gaussbell"},
        {"mixed separators", "C:/Program Files\\bin/gaussbell.exe", "gaussbell"},
#else
        {"a backslash is part of a name here", "/opt/dir\\GAUSSBELL", "dir\\gaussbell"},
#endif
    };
    for (const TCase& Case : Cases) {
        // The rows share one expectation, so the trace is what tells which of them failed.
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(TitleFromFileName(Case.Path), Case.Title);
    }
}

TEST(TApplicationTitle, ComesFromThisExecutablesName)
{
    // This is the test executable's own name put through the rule above, so renaming that
    // executable means changing this string too.
    EXPECT_EQ(Application().Title(), "window_tests");
}

// The threads Qt draws with are made with the application and kept: as many as the cores
// allow, up to eight, none lost, and the pool neither lets one go when idle nor makes another.
TEST(TApplicationWorkerThreads, AreMadeAtStartAndKept)
{
    const TWorkerThreads& Workers = PrepareWorkerThreads();
    // With 4 cores to use the count is 4, with 16 it is cut to 8, and it is never below 1.
    EXPECT_EQ(Workers.Started, std::clamp(QThread::idealThreadCount(), 1, 8));
    EXPECT_FALSE(Workers.Lost);
    const QThreadPool& Pool = *QThreadPool::globalInstance();
    // The limit equals the number already started, so the pool has no room to make another.
    EXPECT_EQ(Pool.maxThreadCount(), Workers.Started);
    // QThreadPool takes a negative expiry timeout to mean that idle threads do not expire.
    EXPECT_LT(Pool.expiryTimeout(), 0);
    EXPECT_EQ(Pool.stackSize(), WorkerStackBytes);
}

// Only the last character decides: "Stop!" does not end in a full stop and so becomes "Stop!.". An
// empty message has no last character and must not turn into a lone full stop.
TEST(ErrorBoxText, AddsAFullStopWhenMissing)
{
    struct TCase {
        const char* Name;
        QString Message;
        QString Text;
    };
    const std::vector<TCase> Cases = {
        {"missing full stop added", "Range check error", "Range check error."},
        {"full stop kept single", "Out of memory.", "Out of memory."},
        {"other punctuation still gets one", "Stop!", "Stop!."},
        {"empty message stays empty", "", ""},
        {"inner full stops do not count", "a.b c", "a.b c."},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        EXPECT_EQ(ErrorBoxText(Case.Message), Case.Text);
    }
}

// Posts itself the next event from each one it handles, as event-driven code does.
class TChainedEvents : public QObject {
public:
    // Length counts the first event too, which the test posts itself. A length of 1 or less still
    // handles that one event but posts no further one.
    explicit TChainedEvents(int Length) : m_left(Length) {}
    [[nodiscard]] int Handled() const { return m_handled; }

    bool event(QEvent* Event) override
    {
        if (Event->type() != QEvent::User)
            return QObject::event(Event);
        ++m_handled;
        // The count drops before it is tested: from 5, the first four events leave 4, 3, 2 and 1
        // and each post another, while the fifth leaves 0 and ends the chain.
        if (--m_left > 0)
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        return true;
    }

private:
    int m_left;
    int m_handled = 0;
};

TEST(ProcessMessages, HandlesEventsPostedWhileHandlingOthers)
{
    TChainedEvents Chain(5);
    // The queue takes ownership of a posted event and deletes it after delivery, so it has to come
    // from new.
    QCoreApplication::postEvent(&Chain, new QEvent(QEvent::User));
    // One call has to go on until the chain is finished. Handling only what was queued at its
    // start would stop at 1.
    Application().ProcessMessages();
    EXPECT_EQ(Chain.Handled(), 5);
}

TEST(ProcessMessages, PaintsWhatWasMarkedForRepainting)
{
    QWidget Widget;
    TPaintCounter Counter;
    Widget.installEventFilter(&Counter);
    Widget.resize(100, 100);
    Widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Widget));
    // Paints still pending from showing the widget are worked off here. Otherwise they would be
    // counted after the baseline is taken and spoil the exact count below.
    Application().ProcessMessages();
    const int Before = Counter.Paints;
    Widget.update();
    EXPECT_EQ(Counter.Paints, Before) << "update() must only mark the widget";
    Application().ProcessMessages();
    EXPECT_EQ(Counter.Paints, Before + 1);
}

TEST(ProcessMessages, HandlesQueuedInput)
{
    QLineEdit Edit;
    Edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Edit));
    for (const char Letter : {'a', 'b'}) {
        const Qt::Key Key = Letter == 'a' ? Qt::Key_A : Qt::Key_B;
        // The key presses wait in the queue until ProcessMessages delivers them, in the order
        // posted, which gives "ab". A line edit inserts its text on the press, so no release
        // events are needed.
        QCoreApplication::postEvent(
            &Edit, new QKeyEvent(QEvent::KeyPress, Key, Qt::NoModifier, QString(QChar(Letter))));
    }
    Application().ProcessMessages();
    EXPECT_EQ(Edit.text(), "ab");
}

TEST(ProcessMessages, ReturnsWhileATimerKeepsFiring)
{
    int Fired = 0;
    QTimer Busy;
    // A timer of interval 0 is due again as soon as it has fired, so there is no moment with
    // nothing left to do. A ProcessMessages that waited for one would hang here; returning at all
    // is half of what is tested.
    Busy.setInterval(0);
    QObject::connect(&Busy, &QTimer::timeout, [&Fired] { ++Fired; });
    Busy.start();
    Application().ProcessMessages();
    EXPECT_GT(Fired, 0);
}

// A Start-like button whose handler raises what Raise raises, connected the way forms do.
struct TFailingButton {
    explicit TFailingButton(std::function<void()> Raise)
    {
        // The handler holds this object's address, so the object must stay where it was made.
        // Calls goes up before Raise and Completed after it, so a raise that throws leaves
        // Completed behind.
        QObject::connect(&Button, &QPushButton::clicked, &Button, GuardedHandler([this, Raise] {
            ++Calls;
            Raise();
            ++Completed;
        }));
        Button.resize(80, 30);
        Button.show();
    }
    QPushButton Button;
    int Calls = 0;
    int Completed = 0;
};

TEST(GuardedHandler, ReportsTheErrorInTheStandardBoxAndCarriesOn)
{
    TFailingButton Failing([] { throw std::runtime_error("Range check error"); });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Failing.Button));
    // The watcher has to exist before the click, because the handler runs, and its error box
    // opens, while mouseClick is still under way.
    TErrorBoxWatcher Watcher;

    QTest::mouseClick(&Failing.Button, Qt::LeftButton);

    // This must be an ASSERT: with nothing seen, the front() below would read from an empty
    // vector.
    ASSERT_EQ(Watcher.Seen().size(), 1u);
    const TErrorBoxWatcher::TSeenBox& Box = Watcher.Seen().front();
    EXPECT_EQ(Box.Text, "Range check error.");
    EXPECT_EQ(Box.Caption, Application().Title());
    EXPECT_EQ(Box.Icon, QMessageBox::Critical);
    EXPECT_EQ(Box.Buttons, QMessageBox::Ok);
    EXPECT_TRUE(Box.ApplicationModal);
    EXPECT_EQ(Failing.Completed, 0) << "the error ends the handler";

    // The button still works: the next click runs the handler again.
    QTest::mouseClick(&Failing.Button, Qt::LeftButton);
    EXPECT_EQ(Failing.Calls, 2);
    EXPECT_EQ(Watcher.Seen().size(), 2u);
}

TEST(GuardedHandler, NamesEveryKindOfError)
{
    struct TCase {
        const char* Name;
        std::function<void()> Raise;
        QString Text;
    };
    // A thrown int carries no message of its own, so a fixed text stands in for it. "Done." shows
    // that a message from an exception follows the ErrorBoxText rule and gets no second full stop.
    const std::vector<TCase> Cases = {
        {"message with its own full stop", [] { throw std::logic_error("Done."); }, "Done."},
        {"allocation failure", [] { throw std::bad_alloc(); }, "Out of memory."},
        {"not a standard exception", [] { throw 42; }, "Unknown exception."},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // Each row gets its own button and watcher, so the count of one box below belongs to that
        // row alone.
        TFailingButton Failing(Case.Raise);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Failing.Button));
        TErrorBoxWatcher Watcher;
        QTest::mouseClick(&Failing.Button, Qt::LeftButton);
        ASSERT_EQ(Watcher.Seen().size(), 1u);
        EXPECT_EQ(Watcher.Seen().front().Text, Case.Text);
    }
}

// An event handler that raises, reached by no guard of its own.
class TThrowingReceiver : public QObject {
public:
    [[nodiscard]] int Handled() const { return m_handled; }

    bool event(QEvent* Event) override
    {
        if (Event->type() != QEvent::User)
            return QObject::event(Event);
        // The count goes up before the throw, so the event that raises is counted as handled. Only
        // the first one raises; later events return normally.
        if (++m_handled == 1)
            throw std::runtime_error("Refused");
        return true;
    }

private:
    int m_handled = 0;
};

TEST(TApplicationNotify, CatchesWhatAnEventHandlerRaises)
{
    // Qt's own dispatch code is not exception safe, so a handler should never raise through
    // it; this guard only keeps such an error from ending the program.
    TThrowingReceiver Receiver;
    TErrorBoxWatcher Watcher;

    QCoreApplication::postEvent(&Receiver, new QEvent(QEvent::User));
    Application().ProcessMessages();
    ASSERT_EQ(Watcher.Seen().size(), 1u);
    EXPECT_EQ(Watcher.Seen().front().Text, "Refused.");

    // The second event shows that delivery still works after the error: it reaches the receiver,
    // making 2 handled, and adds no box to the one already seen.
    QCoreApplication::postEvent(&Receiver, new QEvent(QEvent::User));
    Application().ProcessMessages();
    EXPECT_EQ(Receiver.Handled(), 2);
    EXPECT_EQ(Watcher.Seen().size(), 1u);
}

TEST(TApplicationRun, ShowsTheMainFormAndEndsWhenItCloses)
{
    // CreateForm fills this variable through a reference, and the application goes on tracking it,
    // as the checks after the delete show.
    QWidget* Form = nullptr;
    Application().CreateForm(Form);
    ASSERT_NE(Form, nullptr);
    EXPECT_EQ(Application().MainForm(), Form);

    bool ShownWhileRunning = false;
    // A single shot of 0 ms fires only once an event loop runs, so this happens inside Run.
    // Visibility is noted before close(), which hides the form and lets Run return.
    QTimer::singleShot(0, Form, [&] {
        ShownWhileRunning = Form->isVisible();
        Form->close();
    });
    bool TimedOut = false;
    QTimer Watchdog;
    Watchdog.setSingleShot(true);
    QObject::connect(&Watchdog, &QTimer::timeout, [&] {
        TimedOut = true;
        QCoreApplication::exit(1);
    });
    // If closing the form does not end Run, the loop is left after 10 seconds with code 1, so the
    // test fails instead of hanging.
    Watchdog.start(10000);

    EXPECT_EQ(Application().Run(), 0);
    EXPECT_FALSE(TimedOut);
    EXPECT_TRUE(ShownWhileRunning);

    delete Form;
    // A plain delete leaves the pointer's value alone, so a null here means the form's destruction
    // reset the variable.
    EXPECT_EQ(Form, nullptr) << "the form variable must not dangle";
    EXPECT_EQ(Application().MainForm(), nullptr);
}

} // namespace
