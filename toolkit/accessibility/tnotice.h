// SPDX-License-Identifier: GPL-3.0-or-later
// A line of text that tells what just happened, spoken by screen readers without the focus
// moving: the window's own status line, read to those who cannot see it.
#pragma once

#include <QLabel>
#include <QString>

class TNotice final : public QLabel {
    Q_OBJECT

public:
    explicit TNotice(QWidget* Parent = nullptr);

    // Shows Text and has screen readers speak it. The notice is a notification to assistive
    // technology, and it is shown anew for each text: a screen reader speaks a notification
    // when it appears (Orca does, and it ignores a changed name or description of an object
    // that does not have the focus). An empty text shows nothing: a notification without words
    // is only noise.
    void Announce(const QString& Text);
    // Takes the last text away, as when what it told no longer holds.
    void Clear();

    // The text as announced and as screen readers get it. On screen the notice wraps it at its
    // spaces, and a word wider than the notice (a long path) is shortened in the middle, with
    // the whole text in its tooltip.
    [[nodiscard]] const QString& FullText() const { return m_text; }

protected:
    void resizeEvent(QResizeEvent* Event) override;
    void changeEvent(QEvent* Event) override;

private:
    // What fits the notice's width, from the whole text.
    void Fit();

    QString m_text;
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
