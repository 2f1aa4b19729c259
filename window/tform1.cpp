// SPDX-License-Identifier: GPL-3.0-or-later
#include "tform1.h"

#include "about_box.h"
#include "accessible_attach.h"
#include "available_memory.h"
#include "jump_dialog.h"
#include "keys_window.h"
#include "run_description.h"
#include "tactile_export.h"
#include "tapplication.h"
#include "tnotice.h"
#include "unit1.h"
#include "window_binding.h"
#include "window_placement.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFont>
#include <QKeySequence>
#include <QMargins>
#include <QMenu>
#include <QMessageBox>
#include <QPalette>
#include <QProgressDialog>
#include <QPushButton>
#include <QRect>
#include <QStringList>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

// The stored size includes the window frame, which Qt's size does not. The frame is known
// only once the window manager has framed the window, so the client size is fitted at the
// first exposure; without a frame the stored size is the client size already.
class TOuterSizeFitter final : public QObject {
public:
    TOuterSizeFitter(QWidget& Form, QSize OuterSize)
        : QObject(&Form), m_form(Form), m_outerSize(OuterSize)
    {
    }

    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        auto* Window = qobject_cast<QWindow*>(Watched);
        if (Event->type() == QEvent::Expose && Window && Window->isExposed()) {
            const QMargins Frame = Window->frameMargins();
            if (!Frame.isNull())
                m_form.resize(m_outerSize.shrunkBy(Frame));
            Window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QWidget& m_form;
    QSize m_outerSize;
};

// Pixels between Start and the notice, and from the notice to the window's edge.
constexpr int NoticeGap = 8;

// Qt takes a plain widget for a client area; this one is the program's window.
class TFormAccessible final : public QAccessibleWidget {
public:
    explicit TFormAccessible(TForm1& Form) : QAccessibleWidget(&Form, QAccessible::Window) {}
};

QString SaveAnimationCaption()
{
    return TForm1::tr("Save animation");
}

QString SaveTactileCaption()
{
    return TForm1::tr("Save tactile picture");
}

// A run, a replay or an export in progress for the life of the guard: Flag set, and Save
// animation… disabled, so none starts inside another. Should one guard begin inside another,
// it puts back what it found: the outer one's work goes on after the inner one's ends.
class TBusy {
public:
    TBusy(bool& Flag, QAction& Blocked)
        : m_flag(Flag), m_blocked(Blocked), m_flagWas(std::exchange(Flag, true)),
          m_enabledWas(Blocked.isEnabled())
    {
        m_blocked.setEnabled(false);
    }
    TBusy(const TBusy&) = delete;
    TBusy& operator=(const TBusy&) = delete;
    ~TBusy()
    {
        m_flag = m_flagWas;
        m_blocked.setEnabled(m_enabledWas);
    }

private:
    bool& m_flag;
    QAction& m_blocked;
    bool m_flagWas;
    bool m_enabledWas;
};

// The run's keys and items held off for the life of the guard (TRunPlayer::SetHeld), then as
// they were.
class THeldPlayer {
public:
    explicit THeldPlayer(TRunPlayer& Player) : m_player(Player), m_heldWas(Player.Held())
    {
        m_player.SetHeld(true);
    }
    THeldPlayer(const THeldPlayer&) = delete;
    THeldPlayer& operator=(const THeldPlayer&) = delete;
    ~THeldPlayer() { m_player.SetHeld(m_heldWas); }

private:
    TRunPlayer& m_player;
    bool m_heldWas;
};

} // namespace

TForm1::TForm1(QWidget* Parent)
    : QWidget(Parent),
      m_animationDialog(SaveAnimationCaption(), AnimationFileTypes(),
                        //: The name a saved animation gets unless the user gives another.
                        tr("animation")),
      m_tactileDialog(SaveTactileCaption(), TactileFileTypes(),
                      //: The name a saved tactile picture gets unless the user gives another.
                      tr("tactile"))
{
    AttachAccessible<TForm1, TFormAccessible>(*this);
    setupUi(this);
    // Right of Start, in the strip the stored form leaves free: it covers no component, and
    // the window keeps its size.
    m_statusLine = new TStatusLine(this);
    m_notice = &m_statusLine->Notice();
    PlaceNotice();
    DescribeChart({});
    connect(Chart1, &TChart::Announcement, m_notice, [this](const QString& Text, bool Done) {
        if (Done)
            m_notice->Confirm(Text);
        else
            m_notice->Announce(Text);
    });

    // What the form description stores but uic does not apply: the outer position, the
    // font's pixel height and the button-face background.
    QFont StoredFont = font();
    StoredFont.setPixelSize(property("FontPixelSize").toInt());
    setFont(StoredFont);
    setBackgroundRole(QPalette::Button);
    // The stored size is the outer one: the frame's rectangle is known before it is shown.
    const QRect Stored(property("Left").toInt(), property("Top").toInt(), width(), height());
    move(PlaceFrame(Stored, AvailableAreaFor(Stored)));
    create();
    windowHandle()->installEventFilter(new TOuterSizeFitter(*this, size()));

    // Typing starts in the size control, its text selected so typing replaces it. The chart,
    // which nobody types into, stays first in the tab order.
    SpinEdit1->setFocus(Qt::OtherFocusReason);
    SpinEdit1->selectAll();

    m_frameSource = std::make_unique<TWindowFrameSource>(*this);
    // A vector picture is built whole in memory, so saving one asks the same memory question as a
    // frame.
    Chart1->Export().SetAvailableMemory(AvailableProcessMemory);

    // Save animation… follows Save image… in the chart's menu; like it, its key works anywhere
    // in the window (below).
    m_saveAnimation = new QAction(tr("Save animation…"), Chart1);
    m_saveAnimation->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    m_saveAnimation->setShortcutContext(Qt::WidgetShortcut);
    Chart1->Menu().InsertAfterSave(m_saveAnimation);
    connect(m_saveAnimation, &QAction::triggered, this, GuardedHandler([this] {
                if (!m_runInProgress)
                    SaveAnimation();
                if (std::exchange(m_closeRequested, false))
                    close();
            }));

    // A picture of a chosen size keeps the stored chart's proportions, also while the chart
    // fills the screen.
    Chart1->Export().SetStoredSize(Chart1->size());

    // Save tactile picture… after it. It writes at once, handling no events, so it may be
    // asked for at any time, during a run too: it saves the frame shown then.
    m_saveTactile = new QAction(tr("Save tactile picture…"), Chart1);
    Chart1->Menu().InsertAfterSave(m_saveTactile);
    connect(m_saveTactile, &QAction::triggered, this,
            GuardedHandler([this] { SaveTactilePicture(); }));

    // The run player adds its items (speed, pause, steps and replay) after the chart's own.
    m_player = new TRunPlayer(
        *Chart1, *m_notice,
        [this]() -> TFrameSource* { return m_paced ? m_frameSource.get() : nullptr; },
        [this](const QString& State) { DescribeChart(State); });
    connect(m_player->PlayPauseAction(), &QAction::triggered, this,
            GuardedHandler([this] { PlayPause(); }));
    // G plays the cursor's point through the frames the run kept.
    Chart1->SetGrowthSource([this](TCursorPosition At) {
        return m_player->Playback().Recording().ValuesAt(At.Series, At.Point);
    });

    // Start, presenting and the window's zoom: the items that make the chart alone on the
    // screen a place to work in.
    m_zoom = new TFormZoom({this,
                            Chart1,
                            {SpinEdit1, Button2},
                            Stored.size(),
                            [this] { PlaceNotice(); },
                            [this](const QString& Text) { m_notice->Announce(Text); }});
    m_start = new QAction(Button2->text(), Chart1);
    m_start->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    m_start->setShortcutContext(Qt::WidgetShortcut);
    // Queued, as Return in the size field: the key's handling ends before the run handles
    // events.
    connect(m_start, &QAction::triggered, this, &TForm1::Button2Click, Qt::QueuedConnection);
    Chart1->Menu().AddSection({m_start, m_zoom->PresentAction(), m_zoom->ZoomMenu()->menuAction()});

    // The chart's jobs that need no place on the chart work from anywhere in the window: typing a
    // size, or on Start. Ctrl+C stays the chart's: in the size field it copies the field's text.
    for (QAction* Job :
         {Chart1->Menu().SaveAction(), m_saveAnimation, Chart1->Menu().ShowValuesAction()})
        Job->setShortcutContext(Qt::WindowShortcut);
    // Go to… and Keys…, after the run's items. F1 opens the keys wherever the focus is in the
    // window; Ctrl+G works on the chart, as its other items' keys do.
    m_goTo = new QAction(tr("Go to…"), Chart1);
    m_goTo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    m_goTo->setShortcutContext(Qt::WidgetShortcut);
    connect(m_goTo, &QAction::triggered, this, &TForm1::GoTo);
    m_showKeys = new QAction(tr("Keys…"), this);
    m_showKeys->setShortcut(QKeySequence(Qt::Key_F1));
    m_showKeys->setShortcutContext(Qt::WindowShortcut);
    addAction(m_showKeys);
    connect(m_showKeys, &QAction::triggered, this, &TForm1::ShowKeys);
    Chart1->Menu().AddSection({m_goTo, m_showKeys});
    m_about = new QAction(tr("About gaussbell…"), this);
    Chart1->Menu().AddSection({m_about});
    connect(m_about, &QAction::triggered, this, [this] { ShowAbout(this); });
    // Ctrl+Q closes the window as its close button does: a run finishes first.
    m_quit = new QAction(tr("Quit"), this);
    m_quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    m_quit->setShortcutContext(Qt::WindowShortcut);
    addAction(m_quit);
    connect(m_quit, &QAction::triggered, this, &QWidget::close);

    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    // Return in the size field presses Start, the button screen readers announce as the
    // default; the focus stays, so the next size can be typed during the run. Queued: the run
    // handles events, and the key's own handling has finished before it starts.
    connect(SpinEdit1, &TSpinEdit::Entered, Button2, &QPushButton::click, Qt::QueuedConnection);
}

void TForm1::Button2Click()
{
    if (m_player->Replaying()) {
        m_startRequested = true;
        m_player->Interrupt();
        return;
    }
    if (m_runInProgress)
        return;
    // The run counts as in progress until its error, if any, has been reported, so a close
    // requested meanwhile also waits for the error box.
    {
        const TBusy Busy(m_runInProgress, *m_saveAnimation);
        GuardedHandler([this] { Animate(); })();
    }
    if (std::exchange(m_closeRequested, false))
        close();
}

void TForm1::PlayPause()
{
    if (!m_player->PlayPause())
        return;
    // A replay counts as a run: Save animation… waits, and so does a close.
    {
        const TBusy Busy(m_runInProgress, *m_saveAnimation);
        GuardedHandler([this] { m_player->Replay(); })();
    }
    if (std::exchange(m_closeRequested, false)) {
        m_startRequested = false;
        close();
    } else if (std::exchange(m_startRequested, false)) {
        Button2Click();
    }
}

void TForm1::Animate()
{
    TFramePacer Pacer(m_paced ? m_frameSource.get() : nullptr);
    TWindowBinding Binding(*Chart1, *SpinEdit1, Pacer, m_player);
    // The notice tells the run's start and end, or failure, wherever the focus is (a screen
    // reader speaks a notification that appears, not a changed description); a failure is told
    // before the error box opens. The chart's description never gives the last run's account
    // while this one draws.
    // The table of values is told to have changed once, after the run, not at every frame.
    m_growth.clear();
    DescribeChart(tr("A run is in progress."));
    m_notice->Announce(tr("Run started."));
    // The player holds back the chart's data notices while the frames go by.
    m_player->RunStarted();
    // The run's notice, followed by a word when its frames could not be kept for stepping
    // through.
    const auto WithKeptNotice = [this](const QString& Notice) {
        const QString Kept = m_player->KeptNotice();
        return Kept.isEmpty() ? Notice : Notice + u' ' + Kept;
    };
    try {
        RunAnimation(Binding, GridSize, FrameNumber, Grid);
    } catch (...) {
        m_player->RunEnded();
        m_growth = PeakGrowth(*Chart1, m_player->Playback().Recording());
        DescribeChart(RunDescription(*Chart1, GridSize, FrameNumber, true));
        m_notice->Confirm(WithKeptNotice(RunNotice(*Chart1, GridSize, FrameNumber, true)));
        throw;
    }
    m_player->RunEnded();
    m_growth = PeakGrowth(*Chart1, m_player->Playback().Recording());
    DescribeChart(RunDescription(*Chart1, GridSize, FrameCount, false));
    // A window about to close says nothing more: a screen reader would ask for the words of a
    // notice that is already gone, and say only "notification".
    if (!m_closeRequested)
        m_notice->Confirm(WithKeptNotice(RunNotice(*Chart1, GridSize, FrameCount, false)));
}

void TForm1::SaveAnimation()
{
    const QString FileName = m_animationDialog.Ask(Chart1);
    if (FileName.isEmpty())
        return;

    // The progress dialog shows once the export looks like taking longer than the delay, over this
    // window, which goes on painting meanwhile. It is not modal: Qt drops the window manager's
    // close of a window that a modal dialog stands over, and a close during the export is to close
    // the window once the file is whole. What could disturb the export is held off while it runs
    // (SaveAnimationTo).
    QProgressDialog Progress(tr("Saving the animation…"), tr("Cancel"), 0,
                             TAnimationExport::ExportSteps, this);
    Progress.setWindowTitle(SaveAnimationCaption());
    Progress.setMinimumDuration(m_progressDelayMs);
    Progress.setAutoReset(false);
    Progress.setValue(0);
    const TError Error =
        SaveAnimationTo(FileName, SpinEdit1->Value(), [&Progress](std::int32_t Done) {
            Progress.setValue(Done);
            QCoreApplication::processEvents();
            return !Progress.wasCanceled();
        });
    Progress.close();
    if (!Error)
        m_notice->Confirm(tr("Animation saved to %1.").arg(QDir::toNativeSeparators(FileName)));
    else if (Error.Kind() == TError::TKind::Cancelled)
        m_notice->Clear(); // what it told before is not what the user did last
    else
        QMessageBox::warning(Chart1, SaveAnimationCaption(),
                             tr("The animation could not be saved to %1.\n\n%2")
                                 .arg(QDir::toNativeSeparators(FileName), Error.Reason()));
}

TError TForm1::SaveAnimationTo(const QString& FileName, std::int32_t Size,
                               const TAnimationExport::TProgress& Progress)
{
    if (m_runInProgress)
        return TError::Cancelled();
    const TBusy Busy(m_runInProgress, *m_saveAnimation);
    // The export's steps handle events: Space or a step there would replay or show frames
    // inside them, and a pause would hold the export up until the user resumed.
    const THeldPlayer Held(*m_player);
    TAnimationExport Export(Chart1->Model(), Chart1->Export().Target());
    Export.SetTiming({RefreshesPerFrame(m_player->Speed())});
    return Export.Save(FileName, Size, Progress);
}

void TForm1::SaveTactilePicture()
{
    const QString FileName = m_tactileDialog.Ask(Chart1);
    if (FileName.isEmpty())
        return;
    if (const TError Error = SaveTactilePictureTo(FileName))
        QMessageBox::warning(Chart1, SaveTactileCaption(),
                             tr("The tactile picture could not be saved to %1.\n\n%2")
                                 .arg(QDir::toNativeSeparators(FileName), Error.Reason()));
    else
        m_notice->Confirm(
            tr("Tactile picture saved to %1.").arg(QDir::toNativeSeparators(FileName)));
}

TError TForm1::SaveTactilePictureTo(const QString& FileName) const
{
    TTactileChoice Choice;
    const TPlayback& Playback = m_player->Playback();
    const std::int32_t Shown = Playback.Shown();
    if (Shown > 0) {
        // A kept frame shown again has the size it was drawn at; otherwise the frame shown is
        // the last one drawn.
        Choice.Frame = Shown;
        Choice.Size = Shown <= Playback.Kept() ? Playback.Recording().Frame(Shown).Size : GridSize;
    } else {
        Choice.Frame = FrameCount;
        // The field has brought its text into its range as the chart took the focus.
        Choice.Size = SpinEdit1->Value();
    }
    Choice.Paper = PaperFor(QLocale::system());
    return SaveTactile(FileName, Choice);
}

void TForm1::SetTactileFileAsker(TSaveFileDialog::TAsker Asker)
{
    m_tactileDialog.SetAsker(std::move(Asker));
}

void TForm1::SetAnimationFileAsker(TSaveFileDialog::TAsker Asker)
{
    m_animationDialog.SetAsker(std::move(Asker));
}

void TForm1::SetFrameSource(std::unique_ptr<TFrameSource> Source)
{
    m_frameSource = std::move(Source);
}

void TForm1::DescribeChart(const QString& State)
{
    // After the chart's own summary: the run's state, the title read in words, what is drawn
    // (which the title, as stored, does not say), how the peak grew, and where the keys are.
    QStringList Parts = {State, Chart1->property("TitleSpoken").toString(), DrawnInWords(),
                         m_growth, tr("F1 for keys.")};
    Parts.removeAll(QString());
    Chart1->setAccessibleDescription(Parts.join(u' '));
}

void TForm1::ShowKeys()
{
    if (!m_keys)
        m_keys = new TKeysWindow(this);
    m_keys->Open();
}

void TForm1::GoTo()
{
    if (!m_jump) {
        m_jump = new TJumpDialog(this);
        connect(m_jump, &QDialog::accepted, this, [this] { Jump(m_jump->Place()); });
    }
    TChartExplorer& Explorer = Chart1->Explorer();
    const TChartSnapshot Snapshot = Chart1->Snapshot();
    const std::optional<TCursorPosition> At =
        Explorer.Position() ? Explorer.Position() : CursorStart(Snapshot.Series);
    int Points = 0;
    for (const TSeriesSnapshot& Series : Snapshot.Series)
        Points = std::max(Points, Series.Count());
    const TPlayback& Playback = m_player->Playback();
    m_jump->Prepare({Playback.Shown(), At ? At->Series : 0, At ? At->Point : 0},
                    m_player->Held() ? 0 : Playback.Kept(), int(Snapshot.Series.size()), Points);
    m_jump->open();
}

void TForm1::Jump(TJumpPlace Place)
{
    // The frame first, then the point on it; where it lands is told once, the frame first.
    const bool Framed = Place.Frame > 0 && m_player->GoToFrame(Place.Frame);
    const std::int32_t Shown = m_player->Playback().Shown();
    Chart1->repaint();
    Chart1->Explorer().GoTo({Place.Series, Place.Point},
                            Framed || Shown > 0 ? FrameLead(*Chart1, Shown) : QString());
}

void TForm1::PlaceNotice()
{
    // Right of Start to the window's edge: the client area is known only once the window
    // manager has framed the window, and the user may resize it.
    const QRect Start = Button2->geometry();
    const int Gap = m_zoom ? int(std::lround(NoticeGap * m_zoom->Zoom() / 100.0)) : NoticeGap;
    m_statusLine->setGeometry(Start.right() + 1 + Gap, Start.top(),
                              width() - Start.right() - 1 - 2 * Gap, height() - Start.top());
}

void TForm1::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    PlaceNotice();
    if (m_zoom)
        m_zoom->FormResized();
}

void TForm1::closeEvent(QCloseEvent* Event)
{
    if (m_runInProgress) {
        m_closeRequested = true;
        // A paused run goes on to its end, a replay ends.
        m_player->Interrupt();
        Event->ignore();
        return;
    }
    QWidget::closeEvent(Event);
}
