// SPDX-License-Identifier: GPL-3.0-or-later
// Answers the modal boxes that appear while it lives, as a user would: notes what each one
// showed and clicks its OK button (or the button given, for a question). Polls from a timer,
// which the box's own loop runs.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QtTest/QTest>

#include <vector>

class TErrorBoxWatcher {
public:
    struct TSeenBox {
        QString Caption;
        QString Text;
        QMessageBox::Icon Icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons Buttons;
        bool ApplicationModal = false;
    };

    explicit TErrorBoxWatcher(QMessageBox::StandardButton QuestionAnswer = QMessageBox::Ok)
        : m_answer(QuestionAnswer)
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Answer(); });
        m_timer.start();
    }

    [[nodiscard]] const std::vector<TSeenBox>& Seen() const { return m_seen; }

private:
    void Answer()
    {
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!Box || !Box->isVisible())
            return;
        m_seen.push_back({Box->windowTitle(), Box->text(), Box->icon(), Box->standardButtons(),
                          Box->windowModality() == Qt::ApplicationModal});
        if (QAbstractButton* Button =
                Box->button(Box->icon() == QMessageBox::Question ? m_answer : QMessageBox::Ok))
            QTest::mouseClick(Button, Qt::LeftButton);
        else
            Box->reject(); // Not the box we expect; the test fails on what was seen.
    }

    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
    std::vector<TSeenBox> m_seen;
};
