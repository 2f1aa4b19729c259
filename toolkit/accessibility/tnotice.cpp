// SPDX-License-Identifier: GPL-3.0-or-later
#include "tnotice.h"

#include "accessible_attach.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <cmath>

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
        // The label's own text may be shortened to fit, so the name comes from the whole text. The
        // cast holds because the constructor takes only a TNotice.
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

int s_wordsPerMinute = 175;

// How many words a voice makes of a number's digits: up to a hundred one word, each further
// place of the whole number one more ("one hundred and twenty"), and a fraction "point" and a
// word a digit.
int NumberWords(QStringView Number)
{
    const qsizetype Point = Number.indexOf(u'.') >= 0 ? Number.indexOf(u'.') : Number.indexOf(u',');
    QStringView Whole = Point >= 0 ? Number.first(Point) : Number;
    while (Whole.size() > 1 && Whole.front() == u'0')
        Whole = Whole.sliced(1);
    const int Fraction = Point >= 0 ? int(Number.size() - Point - 1) : 0;
    return 1 + std::max(0, int(Whole.size()) - 2) + (Fraction > 0 ? 1 + Fraction : 0);
}

// The words a voice says for Text: each word, and each number as NumberWords counts it.
int SpokenWords(const QString& Text)
{
    int Words = 0;
    for (const QStringView Token : QStringView(Text).split(u' ', Qt::SkipEmptyParts)) {
        int Numbers = 0;
        qsizetype I = 0;
        while (I < Token.size()) {
            if (!Token[I].isDigit()) {
                ++I;
                continue;
            }
            qsizetype End = I;
            // Digits, with a decimal point or comma between digits.
            while (End < Token.size() &&
                   (Token[End].isDigit() || ((Token[End] == u'.' || Token[End] == u',') &&
                                             End + 1 < Token.size() && Token[End + 1].isDigit())))
                ++End;
            Numbers += NumberWords(Token.sliced(I, End - I));
            I = End;
        }
        Words += Numbers > 0 ? Numbers : 1;
    }
    return Words;
}

} // namespace

TNotice::TNotice(QWidget* Parent) : QLabel(Parent)
{
    AttachAccessible<TNotice, TNoticeAccessible>(*this);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
    m_speaking.setSingleShot(true);
    connect(&m_speaking, &QTimer::timeout, this, &TNotice::ShowNext);
    // Every key press passes the application before its widget, as it passes Qt's bridge to
    // the screen reader.
    QCoreApplication::instance()->installEventFilter(this);
    hide();
}

bool TNotice::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::KeyPress && Watched->isWidgetType() &&
        static_cast<QWidget*>(Watched)->window() == window()) {
        m_keyPressed = true;
        // What waits now is heard after the key's own echo, not after what it cut off.
        if (!m_waiting.empty())
            QMetaObject::invokeMethod(this, &TNotice::ShowNext, Qt::QueuedConnection);
    }
    return false;
}

void TNotice::Announce(const QString& Text)
{
    Enqueue(Text, false);
}

void TNotice::Confirm(const QString& Text)
{
    Enqueue(Text, true);
}

void TNotice::Enqueue(const QString& Text, bool Confirmation)
{
    // A state not yet spoken is no longer the news: the newer text replaces it.
    std::erase_if(m_waiting, [](const TWaiting& Waiting) { return !Waiting.Confirmation; });
    m_waiting.push_back({Text, Confirmation});
    ShowNext();
}

void TNotice::ShowNext()
{
    // A rate of 0 holds nothing, also what came before it was set; a key press has cut the
    // screen reader off.
    if ((m_speaking.isActive() && s_wordsPerMinute > 0 && !m_keyPressed) || m_waiting.empty())
        return;
    const QString Text = m_waiting.front().Text;
    m_waiting.pop_front();
    m_keyPressed = false;
    Show(Text);
    if (const int Ms = SpeakingMs(Text); Ms > 0 && !Text.isEmpty())
        m_speaking.start(Ms);
}

void TNotice::Show(const QString& Text)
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
    std::erase_if(m_waiting, [](const TWaiting& Waiting) { return !Waiting.Confirmation; });
    hide();
    m_text.clear();
    Fit();
}

QStringList TNotice::Waiting() const
{
    QStringList Texts;
    for (const TWaiting& Waiting : m_waiting)
        Texts << Waiting.Text;
    return Texts;
}

void TNotice::SetSpeakingRate(int WordsPerMinute)
{
    s_wordsPerMinute = std::max(WordsPerMinute, 0);
}

int TNotice::SpeakingRate()
{
    return s_wordsPerMinute;
}

int TNotice::SpeakingMs(const QString& Text)
{
    if (s_wordsPerMinute == 0)
        return 0;
    return int(std::lround(SpokenWords(Text) * 60'000.0 / s_wordsPerMinute));
}

void TNotice::resizeEvent(QResizeEvent* Event)
{
    QLabel::resizeEvent(Event);
    // Starts again from m_text, so a wider notice gets back what a narrower one cut out.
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
    // Each word is measured alone because wrapping breaks only between words. With 100 pixels of
    // width, a word of 160 is elided and one of 90 stays. Without a width yet, nothing is
    // shortened.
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
    // The notice fills the whole line; a changed size reaches its resizeEvent, which fits the text
    // again.
    m_notice->setGeometry(rect());
}
