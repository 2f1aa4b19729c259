// SPDX-License-Identifier: GPL-3.0-or-later
// A line of text that tells what just happened, spoken by screen readers without the focus
// moving: the window's own status line, read to those who cannot see it.
#pragma once

#include <QLabel>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>

// The notice speaks as a screen reader hears it: one text at a time. A screen reader queues
// what it is told while it still speaks, so a burst of texts, one a key press, would be heard
// long after the keys. The notice therefore gives a screen reader the next text only once the
// last one has had the time to be spoken; a text that waits meanwhile is replaced by a newer
// one, so after any burst of keys the last answer comes next. Confirmations (a file saved, an
// image copied, a run's end) are never replaced: they wait their turn. The time a text takes
// is reckoned at SpeakingRate words a minute, numbers counted as they are said ("11.97" is
// four words): a voice that speaks faster is only given its next text a little later than it
// could take it. A key pressed in the notice's window since the last text was shown ends the
// wait: Qt tells the screen reader of every key press that reaches a widget, and a screen
// reader stops speaking at a key press (Orca, NVDA and JAWS do), so the next text is heard at
// once. A key that a shortcut took never reaches the screen reader, and does not end it.
class TNotice final : public QLabel {
    Q_OBJECT

public:
    explicit TNotice(QWidget* Parent = nullptr);

    // Shows Text and has screen readers speak it: a state (a frame shown, a point, the view),
    // which a newer text replaces while it waits. The notice is a notification to assistive
    // technology, and it is shown anew for each text: a screen reader speaks a notification
    // when it appears (Orca does, and it ignores a changed name or description of an object
    // that does not have the focus). An empty text shows nothing: a notification without words
    // is only noise.
    void Announce(const QString& Text);
    // The same for a confirmation of something done, which is never dropped.
    void Confirm(const QString& Text);
    // Takes the last text away, as when what it told no longer holds, and the states still
    // waiting with it; confirmations still come.
    void Clear();

    // The text as announced and as screen readers get it. On screen the notice wraps it at its
    // spaces, and a word wider than the notice (a long path) is shortened in the middle, with
    // the whole text in its tooltip.
    [[nodiscard]] const QString& FullText() const { return m_text; }
    // The texts waiting to be shown, oldest first.
    [[nodiscard]] QStringList Waiting() const;
    // Whether the text shown is still being spoken, as its speaking time reckons.
    [[nodiscard]] bool Speaking() const { return m_speaking.isActive(); }

    // The rate screen readers are taken to speak at, in words a minute: 175 (a voice's usual
    // default) unless set. 0 shows every text at once, as tests of other things want.
    static void SetSpeakingRate(int WordsPerMinute);
    [[nodiscard]] static int SpeakingRate();
    // How long Text takes to say at the speaking rate, in milliseconds.
    [[nodiscard]] static int SpeakingMs(const QString& Text);

    // Sees the key presses of the notice's window.
    bool eventFilter(QObject* Watched, QEvent* Event) override;

protected:
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    struct TWaiting {
        QString Text;
        bool Confirmation;
    };
    // Queues Text, the states waiting before it dropped, and shows what may be shown.
    void Enqueue(const QString& Text, bool Confirmation);
    // Shows the next text once the last one has been spoken.
    void ShowNext();
    void Show(const QString& Text);
    // What fits the notice's width, from the whole text.
    void Fit();

    QString m_text;
    std::deque<TWaiting> m_waiting;
    QTimer m_speaking;         // runs while the text shown is being spoken
    bool m_keyPressed = false; // in the window since the text shown was shown
};

// The window's status line: a status bar to assistive technology, holding the notice, so that
// a screen reader's "read status bar" and its flat review find the last notice again after it
// was spoken. It stays in place when the notice has nothing to say.
class TStatusLine final : public QWidget {
    Q_OBJECT

public:
    explicit TStatusLine(QWidget* Parent = nullptr);

    [[nodiscard]] TNotice& Notice() { return *m_notice; }

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    TNotice* m_notice;
};
