// SPDX-License-Identifier: GPL-3.0-or-later
// The window in the user's language: what it shows and says in English and in German, the
// numbers in its sentences written as their language writes them, and English, with English
// numbers, where the program has no translation for the user's language.
#include "error_box_watcher.h"
#include "form_fixture.h"
#include "language_scope.h"
#include "window_probe.h"

#include "chart_point_text.h"
#include "chart_summary.h"
#include "tchart.h"
#include "tnotice.h"
#include "tspinedit.h"
#include "tvalues_window.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>
#include <QTableView>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <vector>

namespace {

struct TLanguageRow {
    const char* Name;
    QLocale Locale;      // the system's, as the program would find it
    const char* Start;   // the button
    const char* Size;    // the size control's name for a screen reader
    const char* Menu;    // the chart's menu, item by item
    const char* Notice;  // after a run at size 20
    const char* Readout; // the point Series 10, X 9
    const char* Summary; // the chart's account of that run, first in its description
    const char* Error;   // the error box of a run that meets a negative size
    const char* Values;  // the values window's title and its highest cell
};

const char* const EnglishMenu =
    "Copy image | Save image… | Save animation… | Save tactile picture… | Picture size | Show "
    "values… | Restore view | Depth | Colours | Pause | Previous frame | Next frame | First frame "
    "| Last frame | Speed | Start | Present | Window zoom | Go to… | Keys… | About gaussbell…";
const char* const GermanMenu =
    "Bild kopieren | Bild speichern… | Animation speichern… | Tastbild speichern… | Bildgröße | "
    "Werte anzeigen… | Ansicht zurücksetzen | Tiefe | Farben | Anhalten | Vorheriges Bild | "
    "Nächstes Bild | Erstes Bild | Letztes Bild | Geschwindigkeit | Start | Vorführen | "
    "Fenstergröße | Gehe zu… | Tasten… | Über gaussbell…";
const char* const EnglishSummary = "A round bell, highest in the middle: 11.97 at X 9 of "
                                   "Series 10, falling to 1.62 at a corner.";

const TLanguageRow LanguageRows[] = {
    {"EnglishAsC", QLocale::c(), "Start", "Size", EnglishMenu,
     "Run finished: size 20, 30 frames, highest value 11.97.", "Series 10, X 9: 11.97",
     EnglishSummary, "Range check error.", "Values 11.97"},
    {"EnglishInTheUnitedStates", QLocale(QLocale::English, QLocale::UnitedStates), "Start", "Size",
     EnglishMenu, "Run finished: size 20, 30 frames, highest value 11.97.", "Series 10, X 9: 11.97",
     EnglishSummary, "Range check error.", "Values 11.97"},
    {"German", QLocale(QLocale::German, QLocale::Germany), "Start", "Größe", GermanMenu,
     "Durchlauf beendet: Größe 20, 30 Bilder, höchster Wert 11,97.", "Reihe 10, X 9: 11,97",
     "Eine runde Glocke, am höchsten in der Mitte: 11,97 bei X 9 von Reihe 10, abfallend auf "
     "1,62 an einer Ecke.",
     "Fehler bei Bereichsprüfung.", "Werte 11,97"},
    // German words, and numbers as Switzerland writes them.
    {"SwissGerman", QLocale(QLocale::German, QLocale::Switzerland), "Start", "Größe", GermanMenu,
     "Durchlauf beendet: Größe 20, 30 Bilder, höchster Wert 11.97.", "Reihe 10, X 9: 11.97",
     "Eine runde Glocke, am höchsten in der Mitte: 11.97 bei X 9 von Reihe 10, abfallend auf "
     "1.62 an einer Ecke.",
     "Fehler bei Bereichsprüfung.", "Werte 11.97"},
    // No translation: English words, and numbers that match them, not the system's.
    {"FrenchFallsBackToEnglish", QLocale(QLocale::French, QLocale::France), "Start", "Size",
     EnglishMenu, "Run finished: size 20, 30 frames, highest value 11.97.", "Series 10, X 9: 11.97",
     EnglishSummary, "Range check error.", "Values 11.97"},
    {"SwedishFallsBackToEnglish", QLocale(QLocale::Swedish, QLocale::Sweden), "Start", "Size",
     EnglishMenu, "Run finished: size 20, 30 frames, highest value 11.97.", "Series 10, X 9: 11.97",
     EnglishSummary, "Range check error.", "Values 11.97"},
};

// Failures name the row, not its bytes.
void PrintTo(const TLanguageRow& Row, std::ostream* Stream)
{
    *Stream << Row.Name;
}

// A fresh main form made in the row's language.
class TWindowLanguage : public TFormTest, public ::testing::WithParamInterface<TLanguageRow> {
protected:
    void SetUp() override
    {
        m_language.emplace(GetParam().Locale);
        TFormTest::SetUp();
    }
    void TearDown() override
    {
        TFormTest::TearDown();
        m_language.reset();
    }

private:
    std::optional<TLanguageScope> m_language;
};

// An action's text without the shortcut the platform may show after a tab.
QString ActionText(const QAction& Action)
{
    return Action.text().section(u'\t', 0, 0);
}

QString MenuText(TChart& Chart)
{
    QStringList Items;
    for (const QAction* Action : Chart.Menu().Menu()->actions())
        if (!Action->isSeparator())
            Items << ActionText(*Action);
    return Items.join(QStringLiteral(" | "));
}

QString HighestCell(const QAbstractItemModel& Table, const QLocale& Locale)
{
    QString Highest;
    for (int Row = 0; Row < Table.rowCount(); ++Row)
        for (int Column = 0; Column < Table.columnCount(); ++Column) {
            const QString Cell = Table.data(Table.index(Row, Column)).toString();
            if (Highest.isEmpty() || Locale.toDouble(Cell) > Locale.toDouble(Highest))
                Highest = Cell;
        }
    return Highest;
}

TEST_P(TWindowLanguage, ShowsAndSaysItsTextsWithNumbersThatMatchThem)
{
    const TLanguageRow& Row = GetParam();
    EXPECT_EQ(Form->Button2->text(), QString::fromUtf8(Row.Start));
    EXPECT_EQ(Form->SpinEdit1->accessibleName(), QString::fromUtf8(Row.Size));
    EXPECT_EQ(MenuText(*Form->Chart1), QString::fromUtf8(Row.Menu));

    ClickStart(*Form);
    EXPECT_EQ(Form->Notice()->FullText(), QString::fromUtf8(Row.Notice));
    const TChartSnapshot Snapshot = Form->Chart1->Snapshot();
    EXPECT_EQ(PointText(Snapshot.Series, 9, 9, Snapshot.Locale), QString::fromUtf8(Row.Readout));
    const QString Description =
        QAccessible::queryAccessibleInterface(Form->Chart1)->text(QAccessible::Description);
    EXPECT_TRUE(Description.startsWith(QString::fromUtf8(Row.Summary)))
        << Description.toStdString();

    Form->Chart1->ShowValues();
    const TValuesWindow& Values = *Form->Chart1->ValuesWindow();
    EXPECT_EQ(Values.windowTitle() + u' ' +
                  HighestCell(*Values.TableView()->model(), Snapshot.Locale),
              QString::fromUtf8(Row.Values));

    TErrorBoxWatcher Watcher;
    ASSERT_TRUE(ActivateWindow(*Form));
    (void)RunAnimationOf(*Form, 5, [this] { TypeSize(*Form->SpinEdit1, "-3"); });
    ASSERT_EQ(Watcher.Seen().size(), 1u);
    EXPECT_EQ(Watcher.Seen().front().Text, QString::fromUtf8(Row.Error));
}

INSTANTIATE_TEST_SUITE_P(Languages, TWindowLanguage, ::testing::ValuesIn(LanguageRows),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The German translation file: every message's source and translation, by context.
struct TMessage {
    QString Context;
    QString Source;
    QString Translation;
    bool Finished = true;
};

std::vector<TMessage> ReadTranslationFile(const QString& Path)
{
    std::vector<TMessage> Messages;
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return Messages;
    QXmlStreamReader Xml(&File);
    QString Context;
    while (Xml.readNextStartElement() || !Xml.atEnd()) {
        if (!Xml.isStartElement())
            continue;
        if (Xml.name() == u"name") {
            Context = Xml.readElementText();
        } else if (Xml.name() == u"source") {
            Messages.push_back({Context, Xml.readElementText(), {}});
        } else if (Xml.name() == u"translation" && !Messages.empty()) {
            Messages.back().Finished = Xml.attributes().value(QStringLiteral("type")).isEmpty();
            Messages.back().Translation = Xml.readElementText();
        }
    }
    return Messages;
}

const std::vector<TMessage>& GermanMessages()
{
    static const std::vector<TMessage> Messages =
        ReadTranslationFile(QStringLiteral(GAUSSBELL_GERMAN_TS));
    return Messages;
}

const QRegularExpression Word(QStringLiteral("\\p{L}{2,}"));

// What is left of Text once the words of every German translation are taken out: the pieces
// between a translation's arguments, longest first (arguments are numbers, names, or other
// translations); the mnemonics' ampersands and a shortcut after a tab are no words.
QString Untranslated(QString Text)
{
    static const QStringList Pieces = [] {
        QStringList List;
        for (const TMessage& Message : GermanMessages())
            for (const QString& Piece :
                 Message.Translation.split(QRegularExpression(QStringLiteral("%L?\\d"))))
                if (Piece.contains(Word))
                    List << Piece;
        std::sort(List.begin(), List.end(),
                  [](const QString& A, const QString& B) { return A.size() > B.size(); });
        return List;
    }();
    Text = Text.section(u'\t', 0, 0);
    for (const QString& Piece : Pieces)
        Text.remove(Piece);
    for (const QRegularExpression& Stored :
         {QRegularExpression(QStringLiteral("^Form1$")),
          // The title is a formula, the same in every language.
          QRegularExpression(QStringLiteral("f=exp\\(\\(-x\\^2-y\\^2\\)/10\\)/sqrt\\(2\\*pi\\)")),
          QRegularExpression(QStringLiteral("&"))})
        Text.remove(Stored);
    return Text.trimmed();
}

// Every text of a widget a user reads or hears.
QStringList TextsOf(const QWidget& Widget)
{
    QStringList Texts = {Widget.windowTitle(), Widget.toolTip(), Widget.accessibleName(),
                         Widget.accessibleDescription()};
    if (const auto* Button = qobject_cast<const QAbstractButton*>(&Widget))
        Texts << Button->text();
    if (const auto* Notice = qobject_cast<const TNotice*>(&Widget))
        Texts << Notice->FullText();
    if (QAccessibleInterface* Accessible =
            QAccessible::queryAccessibleInterface(const_cast<QWidget*>(&Widget)))
        Texts << Accessible->text(QAccessible::Name) << Accessible->text(QAccessible::Description);
    for (const QAction* Action : Widget.actions())
        Texts << Action->text() << Action->toolTip();
    return Texts;
}

QStringList TextsOfWindow(const QWidget& Window)
{
    QStringList Texts = TextsOf(Window);
    for (const QWidget* Child : Window.findChildren<QWidget*>())
        Texts << TextsOf(*Child);
    return Texts;
}

using TGermanWindow = TWindowLanguage;

// The whole window in German after a run, with its menu and its values window: every text
// is made of the translation file's German, so none escaped translation.
TEST_P(TGermanWindow, EveryTextIsTheTranslationFilesGerman)
{
    ASSERT_FALSE(GermanMessages().empty()) << GAUSSBELL_GERMAN_TS;
    ClickStart(*Form);
    Form->Chart1->ShowValues();
    QStringList Texts = TextsOfWindow(*Form);
    for (const QAction* Action : Form->Chart1->Menu().Menu()->actions())
        Texts << Action->text();
    const TValuesWindow& Values = *Form->Chart1->ValuesWindow();
    Texts << TextsOfWindow(Values);
    const QAbstractItemModel& Table = *Values.TableView()->model();
    Texts << Table.headerData(0, Qt::Vertical).toString();
    for (const QString& Text : Texts) {
        if (Text.isEmpty())
            continue;
        const QString Left = Untranslated(Text);
        EXPECT_FALSE(Left.contains(Word)) << "not from the translation: \"" << Left.toStdString()
                                          << "\" in \"" << Text.toStdString() << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(German, TGermanWindow, ::testing::Values(LanguageRows[2]),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// Every German text keeps what its English has that is no word: the same arguments, the
// ellipsis of an item that opens a dialog, the closing full stop, the line breaks.
TEST(GermanTranslationFile, KeepsArgumentsEllipsesStopsAndLineBreaks)
{
    ASSERT_FALSE(GermanMessages().empty()) << GAUSSBELL_GERMAN_TS;
    const QRegularExpression Argument(QStringLiteral("%L?\\d"));
    const auto Arguments = [&Argument](const QString& Text) {
        QStringList List;
        for (const QRegularExpressionMatch& Match : Argument.globalMatch(Text))
            List << Match.captured();
        List.sort();
        return List;
    };
    for (const TMessage& Message : GermanMessages()) {
        SCOPED_TRACE((Message.Context + QStringLiteral(": ") + Message.Source).toStdString());
        EXPECT_TRUE(Message.Finished);
        EXPECT_FALSE(Message.Translation.isEmpty());
        EXPECT_EQ(Arguments(Message.Translation), Arguments(Message.Source));
        EXPECT_EQ(Message.Translation.endsWith(u'…'), Message.Source.endsWith(u'…'));
        EXPECT_EQ(Message.Translation.endsWith(u'.'), Message.Source.endsWith(u'.'));
        EXPECT_EQ(Message.Translation.count(u'\n'), Message.Source.count(u'\n'));
        EXPECT_FALSE(Message.Translation.contains(QStringLiteral("...")));
    }
}

} // namespace
