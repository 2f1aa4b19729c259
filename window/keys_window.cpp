// SPDX-License-Identifier: GPL-3.0-or-later
#include "keys_window.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

// Builds a translated list of keys and shows it as plain text in a dialog. ProgramKeys gives the
// groups, KeyListText flattens them into lines, and the constructor puts that text into the view
// once and sizes the dialog to it. Texts are translated when ProgramKeys runs, so a window keeps
// the language it was built in. Open can be called again and again on the same window.
std::vector<TKeyGroup> ProgramKeys()
{
    return {
        {TKeysWindow::tr("Anywhere in the window"),
         {{TKeysWindow::tr("F1"), TKeysWindow::tr("this list of keys")},
          {TKeysWindow::tr("Tab, Shift+Tab"),
           TKeysWindow::tr("the next or previous control: size field, Start, chart")}}},
        {TKeysWindow::tr("In the size field"),
         {{TKeysWindow::tr("digits, plus, minus"), TKeysWindow::tr("type a size, 20 to 100")},
          {TKeysWindow::tr("Up, Down; Page Up, Page Down"),
           TKeysWindow::tr("step the size by 1; by 10")},
          {TKeysWindow::tr("Return"),
           TKeysWindow::tr("start a run; the focus stays in the field")}}},
        {TKeysWindow::tr("On Start"),
         {{TKeysWindow::tr("Space, Return"), TKeysWindow::tr("draw the thirty frames")}}},
        {TKeysWindow::tr("On the chart"),
         {{TKeysWindow::tr("arrow keys"), TKeysWindow::tr("turn the chart, 5 degrees a press")},
          {TKeysWindow::tr("plus, minus"), TKeysWindow::tr("zoom in and out")},
          {TKeysWindow::tr("Home"), TKeysWindow::tr("back to the view it started with")},
          {TKeysWindow::tr("Shift+F10, the Menu key"), TKeysWindow::tr("the chart's menu")},
          {TKeysWindow::tr("Ctrl+C; Ctrl+S"), TKeysWindow::tr("copy the picture; save it")},
          {TKeysWindow::tr("Ctrl+Shift+S"),
           TKeysWindow::tr("save the run as an animation or a video")},
          {TKeysWindow::tr("Ctrl+T"), TKeysWindow::tr("the values as a table")},
          {TKeysWindow::tr("Space"),
           TKeysWindow::tr("pause and resume a run; after it, replay its frames")},
          {TKeysWindow::tr("comma, period"), TKeysWindow::tr("the previous, the next frame")},
          {TKeysWindow::tr("Ctrl+Home, Ctrl+End"), TKeysWindow::tr("the first, the last frame")},
          {TKeysWindow::tr("left and right bracket"), TKeysWindow::tr("the run slower, faster")},
          {TKeysWindow::tr("Ctrl+G"), TKeysWindow::tr("go to a frame, or to a series and an X")},
          {TKeysWindow::tr("Return"), TKeysWindow::tr("explore the values point by point")}}},
        {TKeysWindow::tr("Exploring"),
         {{TKeysWindow::tr("Left, Right"),
           TKeysWindow::tr("the previous, the next point along the line")},
          {TKeysWindow::tr("Up, Down"), TKeysWindow::tr("the line behind, the line in front")},
          {TKeysWindow::tr("Home, End"), TKeysWindow::tr("the line's first, last point")},
          {TKeysWindow::tr("Page Up, Page Down"),
           TKeysWindow::tr("ten lines back, ten lines forward")},
          {TKeysWindow::tr("P"), TKeysWindow::tr("the highest point")},
          {TKeysWindow::tr("S; Shift+S"),
           TKeysWindow::tr("hear the line from the point to its end; to its start")},
          {TKeysWindow::tr("C"), TKeysWindow::tr("hear across the lines at the point's X")},
          {TKeysWindow::tr("G"), TKeysWindow::tr("hear the point grow through the run")},
          {TKeysWindow::tr("F; Shift+F"), TKeysWindow::tr("the sound faster; slower")},
          {TKeysWindow::tr("R"),
           TKeysWindow::tr("the pitch on the chart's scale, or over the sound's own values")},
          {TKeysWindow::tr("H"), TKeysWindow::tr("say the exploring keys")},
          {TKeysWindow::tr("Return, Escape"), TKeysWindow::tr("stop exploring")}}},
    };
}

// Groups follow each other with no blank line between them. A group without rows still gives its
// title line, and no groups at all give an empty text.
QString KeyListText(const std::vector<TKeyGroup>& Groups)
{
    QStringList Lines;
    for (const TKeyGroup& Group : Groups) {
        //: A group's title in the list of keys: "On the chart:".
        Lines << TKeysWindow::tr("%1:").arg(Group.Title);
        // Both texts go into one arg call, which fills the two places in a single pass: a percent
        // sign with a digit inside Keys is not taken for a place to fill.
        for (const TKeyRow& Row : Group.Rows)
            //: A line of the list of keys: "F1: this list of keys."
            Lines << TKeysWindow::tr("%1: %2.").arg(Row.Keys, Row.What);
    }
    // Joined, not ended, with line breaks: the text has no empty last line, and the view's block
    // count is the number of lines.
    return Lines.join(u'\n');
}

TKeysWindow::TKeysWindow(QWidget* Parent) : QDialog(Parent), m_list(new QPlainTextEdit(this))
{
    setWindowTitle(tr("Keys"));
    m_list->setPlainText(KeyListText(ProgramKeys()));
    // This has to come before the interaction flags are set, since setReadOnly puts in flags of
    // its own and would take the keyboard caret away again.
    m_list->setReadOnly(true);
    // A caret the arrow keys move, line by line: what a screen reader reads.
    m_list->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // Without wrapping, each key stays on one line of the screen, so Down always moves to the next
    // key or title, and the height below can be reckoned from the block count.
    m_list->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab would otherwise stay with the text view; this way it leads on to the Close button.
    m_list->setTabChangesFocus(true);
    auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role in a button box, so its click arrives as rejected.
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(m_list, 1);
    Layout->addWidget(Buttons);
    // Wide enough for the longest line, as high as the list or two thirds of the screen.
    const QFontMetrics Metrics = m_list->fontMetrics();
    int Widest = 0;
    for (const QString& Line : m_list->toPlainText().split(u'\n'))
        Widest = std::max(Widest, Metrics.horizontalAdvance(Line));
    // The extra width leaves room for margins and a scroll bar. In height, two spare lines and 80
    // pixels are added before the cap: 36 lines at a spacing of 14 give 14 * 38 + 80 = 612, while
    // a spacing of 16 gives 688, cut to 640, and the list scrolls.
    resize(Widest + 4 * Metrics.averageCharWidth() + 40,
           std::min(Metrics.lineSpacing() * (m_list->blockCount() + 2) + 80, 640));
}

void TKeysWindow::Open()
{
    // textCursor returns a copy, so moving it changes nothing in the view until setTextCursor
    // hands it back. The move also drops a selection left from the last time.
    QTextCursor Start = m_list->textCursor();
    Start.movePosition(QTextCursor::Start);
    m_list->setTextCursor(Start);
    // On a window that is already open show does nothing, so raise and activateWindow are what
    // bring it forward from behind another one.
    show();
    raise();
    activateWindow();
    m_list->setFocus(Qt::ActiveWindowFocusReason);
}
