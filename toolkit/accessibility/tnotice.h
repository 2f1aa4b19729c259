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
    // that does not have the focus).
    void Announce(const QString& Text);
};
