// SPDX-License-Identifier: GPL-3.0-or-later
#include "tnotice.h"

#include "accessible_attach.h"

#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QStringList>

namespace {

// A notification named by its text; what a screen reader speaks when it is shown.
class TNoticeAccessible final : public QAccessibleWidget {
public:
    explicit TNoticeAccessible(TNotice& Notice)
        : QAccessibleWidget(&Notice, QAccessible::Notification)
    {
    }

    [[nodiscard]] QString text(QAccessible::Text Type) const override
    {
        if (Type == QAccessible::Name)
            return static_cast<const TNotice*>(widget())->FullText();
        return QAccessibleWidget::text(Type);
    }
};

class TStatusLineAccessible final : public QAccessibleWidget {
public:
    explicit TStatusLineAccessible(TStatusLine& Line)
        : QAccessibleWidget(&Line, QAccessible::StatusBar)
    {
    }
};

} // namespace

TNotice::TNotice(QWidget* Parent) : QLabel(Parent)
{
    AttachAccessible<TNotice, TNoticeAccessible>(*this);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    hide();
}

void TNotice::Announce(const QString& Text)
{
    // The notice is hidden first, since a screen reader speaks only a notification that appears.
    hide();
    m_text = Text;
    Fit();
    if (!m_text.isEmpty())
        show();
}

void TNotice::Clear()
{
    hide();
    m_text.clear();
    Fit();
}

void TNotice::resizeEvent(QResizeEvent* Event)
{
    QLabel::resizeEvent(Event);
    Fit();
}

void TNotice::changeEvent(QEvent* Event)
{
    QLabel::changeEvent(Event);
    if (Event->type() == QEvent::FontChange)
        Fit();
}

void TNotice::Fit()
{
    const QFontMetrics Metrics = fontMetrics();
    const int Width = contentsRect().width();
    QStringList Words = m_text.split(u' ');
    bool Shortened = false;
    for (QString& Word : Words)
        if (Width > 0 && Metrics.horizontalAdvance(Word) > Width) {
            Word = Metrics.elidedText(Word, Qt::ElideMiddle, Width);
            Shortened = true;
        }
    setText(Words.join(u' '));
    setToolTip(Shortened ? m_text : QString());
}

TStatusLine::TStatusLine(QWidget* Parent) : QWidget(Parent), m_notice(new TNotice(this))
{
    AttachAccessible<TStatusLine, TStatusLineAccessible>(*this);
}

void TStatusLine::resizeEvent(QResizeEvent* Event)
{
    QWidget::resizeEvent(Event);
    m_notice->setGeometry(rect());
}
