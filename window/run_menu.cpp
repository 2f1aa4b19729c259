// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_menu.h"

#include "tchart.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLocale>
#include <QMenu>

namespace {

// Builds the run's items in the chart's menu and words what is said about speed, pauses and kept
// frames. The TRunMenu constructor makes the actions with their keys and hands them to the chart's
// menu as one section; it connects none of them, which is left to the code that fetches them
// through the getters. The items do not watch the playback, so UpdateItems must be called after
// each change of its state or of the hold. A speed and its item are matched by refreshes per
// frame, stored as the item's data.
QAction* MakeAction(QObject& Parent, const QString& Text, const QKeySequence& Key)
{
    auto* Action = new QAction(Text, &Parent);
    Action->setShortcut(Key);
    // Only while the chart has the focus: Space presses Start when Start has it.
    Action->setShortcutContext(Qt::WidgetShortcut);
    return Action;
}

} // namespace

QString SpeedName(TPlaybackSpeed Speed)
{
    // Without a default label, compilers can warn when a speed is added but not named here. The
    // empty string after the switch is for a value outside the enumeration.
    switch (Speed) {
    case TPlaybackSpeed::Normal:
        return QCoreApplication::translate("TRunPlayer", "Normal");
    case TPlaybackSpeed::Half:
        return QCoreApplication::translate("TRunPlayer", "Half");
    case TPlaybackSpeed::Quarter:
        return QCoreApplication::translate("TRunPlayer", "Quarter");
    case TPlaybackSpeed::Eighth:
        return QCoreApplication::translate("TRunPlayer", "Eighth");
    }
    return {};
}

QString SpeedNotice(TPlaybackSpeed Speed, const QLocale& Locale)
{
    const std::int32_t Refreshes = RefreshesPerFrame(Speed);
    // The first sentence names the normal speed outright, so it holds only while no other speed
    // takes a single refresh. The second puts the menu's name in lower case because it stands
    // mid-sentence.
    return Refreshes == 1
               ? QCoreApplication::translate("TRunPlayer", "Speed: normal, a frame every refresh.")
               : QCoreApplication::translate("TRunPlayer", "Speed: %1, a frame every %2 refreshes.")
                     .arg(SpeedName(Speed).toLower(), Locale.toString(Refreshes));
}

QString FramesNotKeptNotice()
{
    return QCoreApplication::translate(
        "TRunPlayer", "Its frames could not be kept for stepping through: not enough memory.");
}

QString NothingToStepNotice(bool KeepingFailed)
{
    return KeepingFailed
               ? QCoreApplication::translate("TRunPlayer",
                                             "No frames to step through: the run's frames "
                                             "could not be kept, not enough memory.")
               : QCoreApplication::translate("TRunPlayer", "No run to step through yet.");
}

QString PausedNotice(const QString& FrameNotice)
{
    // FrameNotice is a whole sentence with its own full stop, so none is added after it.
    return QCoreApplication::translate("TRunPlayer", "Paused. %1").arg(FrameNotice);
}

QString RunResumedNotice()
{
    return QCoreApplication::translate("TRunPlayer", "Run resumed.");
}

QString RunInProgressDescription()
{
    return QCoreApplication::translate("TRunPlayer", "A run is in progress.");
}

// Slower and Faster are made in the body because their parent is the speed submenu, which must
// exist first. Qt parents own everything made here: the chart its items and the submenu, the
// submenu its own actions, Owner the group. The class therefore deletes nothing.
TRunMenu::TRunMenu(TChart& Chart, QObject& Owner, TPlaybackSpeed Speed)
    : m_playPause(MakeAction(Chart, QCoreApplication::translate("TRunPlayer", "Pause"),
                             QKeySequence(Qt::Key_Space))),
      m_previous(MakeAction(Chart, QCoreApplication::translate("TRunPlayer", "Previous frame"),
                            QKeySequence(Qt::Key_Comma))),
      m_next(MakeAction(Chart, QCoreApplication::translate("TRunPlayer", "Next frame"),
                        QKeySequence(Qt::Key_Period))),
      m_first(MakeAction(Chart, QCoreApplication::translate("TRunPlayer", "First frame"),
                         QKeySequence(Qt::CTRL | Qt::Key_Home))),
      m_last(MakeAction(Chart, QCoreApplication::translate("TRunPlayer", "Last frame"),
                        QKeySequence(Qt::CTRL | Qt::Key_End))),
      m_speedMenu(new QMenu(QCoreApplication::translate("TRunPlayer", "Speed"), &Chart)),
      m_speeds(new QActionGroup(&Owner))
{
    // Checking one speed unchecks the one before, so a change of speed only has to check the new
    // item.
    m_speeds->setExclusive(true);
    for (const TPlaybackSpeed Each : PlaybackSpeeds) {
        QAction* Item = m_speedMenu->addAction(SpeedName(Each));
        Item->setCheckable(true);
        Item->setChecked(Each == Speed);
        // SpeedAction finds the item by this number, so no two speeds may share one.
        Item->setData(RefreshesPerFrame(Each));
        m_speeds->addAction(Item);
    }
    m_speedMenu->addSeparator();
    m_slower = MakeAction(*m_speedMenu, QCoreApplication::translate("TRunPlayer", "Slower"),
                          QKeySequence(Qt::Key_BracketLeft));
    m_faster = MakeAction(*m_speedMenu, QCoreApplication::translate("TRunPlayer", "Faster"),
                          QKeySequence(Qt::Key_BracketRight));
    // These two stay out of the group: they are commands, not a choice that can be checked, and
    // SpeedAction does not search them.
    m_speedMenu->addActions({m_slower, m_faster});

    // The chart's tooltip lists its own keys; these are the run's.
    Chart.setToolTip(
        Chart.toolTip() +
        QCoreApplication::translate("TRunPlayer",
                                    "\nA run: Space pauses, resumes or replays, comma and period "
                                    "step, Ctrl+Home and Ctrl+End go to the first and last frame, "
                                    "[ and ] make it slower and faster."));
    // The submenu goes in as its menu action, which lets it stand in the section like any other
    // item.
    Chart.Menu().AddSection(
        {m_playPause, m_previous, m_next, m_first, m_last, m_speedMenu->menuAction()});
}

QAction* TRunMenu::SpeedAction(TPlaybackSpeed Speed) const
{
    for (QAction* Item : m_speeds->actions()) {
        if (Item->data().toInt() == RefreshesPerFrame(Speed))
            return Item;
    }
    // Reached for a speed that PlaybackSpeeds does not list. TRunPlayer uses the result without a
    // null check, so the speeds it passes must be in that list.
    return nullptr;
}

void TRunMenu::UpdateItems(const TPlayback& Playback, bool Held)
{
    using TMode = TPlayback::TMode;
    const TMode Mode = Playback.Mode();
    // Stopped with 30 kept frames, Space's item reads Replay and is enabled unless held. Stopped
    // with none, it falls through to Pause and is disabled.
    const bool CanReplay = Mode == TMode::Stopped && Playback.Kept() > 0;
    TChartMenu::SetItemText(
        *m_playPause, Mode == TMode::Paused ? QCoreApplication::translate("TRunPlayer", "Resume")
                      : CanReplay           ? QCoreApplication::translate("TRunPlayer", "Replay")
                                            : QCoreApplication::translate("TRunPlayer", "Pause"));
    // A disabled item's key does nothing either, and Qt ignores even a trigger() of it.
    m_playPause->setEnabled(!Held && (Mode != TMode::Stopped || CanReplay));
    // The four steps share one condition, so Previous stays enabled on the first frame if the
    // playback can step at all.
    for (QAction* Item : {m_previous, m_next, m_first, m_last})
        Item->setEnabled(!Held && Playback.CanStep());
}
