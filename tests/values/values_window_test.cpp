// SPDX-License-Identifier: GPL-3.0-or-later
// The values window driven as a user drives it: the arrow keys, Shift to select, Ctrl+C into
// the clipboard, Ctrl+S through the save question, the file read back by a CSV reader of
// another hand (libcsv), updates after a run, and what a screen reader gets of the table.
#include "tvalues_window.h"

#include "accessibility_events.h"
#include "error_box_watcher.h"
#include "failing_disk.h"
#include "notices_at_once.h"
#include "tnotice.h"
#include "values_model.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <csv.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Three series of four points, as a run might leave them: one value not drawn, one row short.
TValuesTable Grid()
{
    // Cell (1, 1) is NaN and cell (2, 3) does not exist, the two ways a cell can have no value.
    // The second title holds a comma and quotes, so it must be quoted both in the CSV and in the
    // copied text.
    return {{"Series 1", "Bell, \"wide\"", "Series 3"},
            {"0", "1", "2", "3"},
            {{0.5, 1.25, 2, 11.9683}, {3.5, NaN, -4, 5}, {6, 7, 8.126}}};
}

// A table of Rows by Columns whose values tell where they are and which update made them.
TValuesTable Sized(int Rows, int Columns, double Update)
{
    // Update 2 puts 2 * 100 + 2 + 1 / 10.0 = 202.1 into row 2, column 1. With fewer than ten
    // columns and a hundred rows, no two cells or updates share a value, so a stale or misplaced
    // cell shows up.
    TValuesTable Table;
    for (int Row = 0; Row < Rows; ++Row) {
        Table.RowTitles.push_back(QStringLiteral("Series %1").arg(Row + 1));
        // The row is added before its values, so a table without columns still has one entry in
        // Values for each row title.
        Table.Values.emplace_back();
        for (int Column = 0; Column < Columns; ++Column)
            Table.Values.back().push_back(Update * 100 + Row + Column / 10.0);
    }
    for (int Column = 0; Column < Columns; ++Column)
        Table.ColumnTitles.push_back(QString::number(Column));
    return Table;
}

// The file dialog as a user answers it: each call takes the next name; none left: cancelled.
struct TScriptedDialog {
    // Used up from the front, one name for each question asked.
    std::vector<QString> Answers;

    // The returned function keeps a pointer to this object, so the object must stay where it is
    // and outlive every save that may ask it.
    TSaveFileDialog::TAsker Asker()
    {
        return [this](QWidget*, const QString&, const QString&, const QString&, QString*) {
            if (Answers.empty())
                return QString();
            const QString Next = Answers.front();
            Answers.erase(Answers.begin());
            return Next;
        };
    }
};

// The records of a CSV file as libcsv reads it: strict RFC 4180, spaces kept. Nothing when
// it is not valid CSV.
std::optional<std::vector<std::vector<QString>>> ReadCsv(const QByteArray& Bytes)
{
    struct TRecords {
        // Starts with one empty record, so the first field already has a record to go into.
        std::vector<std::vector<QString>> Read{{}};
    } Records;
    // libcsv calls this once per field, with the quotes already taken off. The text comes with its
    // length and need not end in a zero byte. Data is the Records object passed to csv_parse and
    // csv_fini.
    const auto Field = [](void* Text, std::size_t Size, void* Data) {
        static_cast<TRecords*>(Data)->Read.back().push_back(
            QString::fromUtf8(static_cast<const char*>(Text), qsizetype(Size)));
    };
    // Opens the next record as soon as one ends, which leaves an empty one at the back after the
    // last.
    const auto RecordEnd = [](int, void* Data) {
        static_cast<TRecords*>(Data)->Read.emplace_back();
    };
    csv_parser Parser;
    // CSV_STRICT makes a misplaced quote an error instead of guessing what was meant, and
    // CSV_STRICT_FINI makes csv_fini fail when a quoted field is still open at the end of the
    // data.
    if (csv_init(&Parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
        return std::nullopt;
    // No byte counts as a space, so libcsv does not strip blanks around a field and a title is
    // read back exactly as written.
    csv_set_space_func(&Parser, [](unsigned char) { return 0; });
    // csv_parse returns how many bytes it took, fewer than given when it met an error. csv_fini
    // then closes a last record that has no line end, and it is called only when the parse went
    // through.
    const bool Parsed = csv_parse(&Parser, Bytes.constData(), std::size_t(Bytes.size()), Field,
                                  RecordEnd, &Records) == std::size_t(Bytes.size()) &&
                        csv_fini(&Parser, Field, RecordEnd, &Records) == 0;
    // Freed before the result is looked at, so both ways out release the parser's buffer.
    csv_free(&Parser);
    if (!Parsed)
        return std::nullopt;
    Records.Read.pop_back(); // begun after the last record's end
    return Records.Read;
}

// A file that cannot be opened gives the same empty bytes as an empty file. ReadCsv turns those
// into zero records, so a caller has to check the record count to notice.
QByteArray ReadAll(const QString& FileName)
{
    QFile File(FileName);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// The window opened from a main window, as the program opens it.
class TValuesWindowTest : public ::testing::Test {
protected:
    // The table is filled before the window opens, so there is a first cell to be current. The
    // tests start only once the window is active and the table has the focus, since what they
    // check about focus and keys depends on both.
    void SetUp() override
    {
        Main.resize(300, 200);
        Main.show();
        Window = new TValuesWindow(&Main);
        Window->Update(Grid());
        Window->Open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window));
        ASSERT_EQ(QApplication::focusWidget(), Window->TableView());
    }

    [[nodiscard]] QTableView& View() const { return *Window->TableView(); }
    // An empty table has no current index, and its row and column then read -1, -1.
    [[nodiscard]] std::pair<int, int> Current() const
    {
        return {View().currentIndex().row(), View().currentIndex().column()};
    }
    // Sends the key straight to the table, whichever widget has the focus; a key meant for the
    // button needs its own keyClick.
    void Press(Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(&View(), Key, Modifiers);
    }
    // Reads the model's display text, the same text the view paints.
    [[nodiscard]] QString Cell(int Row, int Column) const
    {
        return View().model()->index(Row, Column).data().toString();
    }

    const TNoticesAtOnce AtOnce;
    QWidget Main;
    // Main's destructor deletes it, so a test must not.
    TValuesWindow* Window = nullptr; // a child of Main
};

// Covers the window's ties to its owner: it is a separate, non-modal window, its being open does
// not stop the application from ending, and deleting the owner deletes it.
TEST_F(TValuesWindowTest, IsAWindowOfItsOwnThatGoesWithItsOwner)
{
    EXPECT_TRUE(Window->isWindow());
    EXPECT_EQ(Window->windowModality(), Qt::NonModal);
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Values"));
    // Escape closes it, and it opens again where it was.
    Press(Qt::Key_Escape);
    EXPECT_FALSE(Window->isVisible());
    Window->Open();
    EXPECT_TRUE(Window->isVisible());
    // The main window's close ends the application although this one is open.
    QTimer::singleShot(0, &Main, [this] { Main.close(); });
    bool Held = false;
    // Without this limit a values window that kept the application alive would hang the test in
    // exec(). After 30 seconds it sets Held and leaves the loop with code 1, where a normal end
    // gives 0. Main is the context object, so a timer that has not fired goes away with Main.
    QTimer::singleShot(30000, &Main, [&Held] {
        Held = true;
        QCoreApplication::exit(1);
    });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(Held) << "the values window must not keep the program running";
    // And the main window takes it along when it goes.
    auto* Owner = new QWidget;
    // A QPointer turns null when its object is destroyed, so the check after the delete does not
    // touch freed memory. The owner is on the heap so that the test can choose when it goes.
    const QPointer<TValuesWindow> Owned = new TValuesWindow(Owner);
    delete Owner;
    EXPECT_TRUE(Owned.isNull());
}

struct TCellExpectation {
    int Row;
    int Column;
    QString Text;
};

TEST_F(TValuesWindowTest, HeadersAreTheTitlesAndCellsTheValuesWithTwoDecimals)
{
    const QAbstractItemModel& Model = *View().model();
    // The counts are asserted first, because the loops and cell checks below rely on this shape.
    ASSERT_EQ(Model.rowCount(), 3);
    ASSERT_EQ(Model.columnCount(), 4);
    const QStringList Rows{"Series 1", "Bell, \"wide\"", "Series 3"};
    for (int Row = 0; Row < 3; ++Row)
        EXPECT_EQ(Model.headerData(Row, Qt::Vertical).toString(), Rows[Row]);
    for (int Column = 0; Column < 4; ++Column)
        EXPECT_EQ(Model.headerData(Column, Qt::Horizontal).toString(), QString::number(Column));
    // The two empty texts have different causes, a NaN and a missing value, and must look alike.
    // 11.9683 and 8.126 show the rounding, to 11.97 and 8.13.
    const TCellExpectation Cells[] = {
        {0, 0, "0.50"},  {0, 3, "11.97"}, {1, 1, ""}, // a value not drawn: an empty cell
        {1, 2, "-4.00"}, {2, 2, "8.13"},  {2, 3, ""}, // beyond the short row's end
    };
    for (const TCellExpectation& Expected : Cells) {
        SCOPED_TRACE(testing::Message() << Expected.Row << ", " << Expected.Column);
        EXPECT_EQ(Cell(Expected.Row, Expected.Column), Expected.Text);
    }
    // The main window's language, German later: decimal commas on screen.
    Main.setLocale(QLocale(QLocale::German, QLocale::Germany));
    // No Update comes in between: the cells must follow the main window's locale when they are
    // read, not the one in force when the table was filled.
    EXPECT_EQ(Cell(0, 3), QStringLiteral("11,97"));
    EXPECT_EQ(Cell(1, 2), QStringLiteral("-4,00"));
    Main.setLocale(QLocale::c());
}

struct TKeyStep {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    // Where the current cell must be after the key, as row and column.
    std::pair<int, int> Current;
};

TEST_F(TValuesWindowTest, TheArrowKeysMoveFromCellToCell)
{
    EXPECT_EQ(Current(), std::make_pair(0, 0)) << "opened on the first cell";
    // The steps build on each other, each starting from the cell the last one left, so a step put
    // in or taken out changes what the later ones expect.
    const TKeyStep Steps[] = {
        {"right", Qt::Key_Right, Qt::NoModifier, {0, 1}},
        {"down", Qt::Key_Down, Qt::NoModifier, {1, 1}},
        {"down to the last row", Qt::Key_Down, Qt::NoModifier, {2, 1}},
        {"down at the last row stays", Qt::Key_Down, Qt::NoModifier, {2, 1}},
        {"left", Qt::Key_Left, Qt::NoModifier, {2, 0}},
        {"left at the first column stays", Qt::Key_Left, Qt::NoModifier, {2, 0}},
        {"up", Qt::Key_Up, Qt::NoModifier, {1, 0}},
        {"Ctrl+End: the last cell", Qt::Key_End, Qt::ControlModifier, {2, 3}},
        {"Ctrl+Home: the first cell", Qt::Key_Home, Qt::ControlModifier, {0, 0}},
    };
    for (const TKeyStep& Step : Steps) {
        SCOPED_TRACE(Step.Name);
        Press(Step.Key, Step.Modifiers);
        EXPECT_EQ(Current(), Step.Current);
    }
    // Tab leaves the table for the button.
    Press(Qt::Key_Tab);
    // A QTableView by default takes Tab to go to the next cell. The window must not let it, or a
    // keyboard user could not get from the table to the button.
    EXPECT_EQ(QApplication::focusWidget(), Window->SaveButton());
}

struct TCopyStep {
    const char* Name;
    // Pressed in order, each with its modifiers; an empty list copies whatever is current.
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> Keys; // then Ctrl+C
    bool German;                                                 // the main window's language
    QString Copied;
    QString Told;
};

TEST_F(TValuesWindowTest, CtrlCCopiesTheSelectionOrTheCellWithItsHeaders)
{
    // The selection carries over from step to step. Right goes to (0, 1), then Shift+Right and
    // Shift+Down stretch it to rows 0 to 1 and columns 1 to 2, ending on (1, 2). A plain Down
    // drops the rectangle and goes to (2, 2). Home and Shift+End then take all of row 2, whose
    // last field is empty because that row is short.
    const TCopyStep Steps[] = {
        {"the cell opened on",
         {},
         false,
         "\t0\nSeries 1\t0.50\n",
         "Copied one cell with its headers."},
        {"a rectangle selected with Shift",
         {{Qt::Key_Right, Qt::NoModifier},
          {Qt::Key_Right, Qt::ShiftModifier},
          {Qt::Key_Down, Qt::ShiftModifier}},
         false,
         "\t1\t2\nSeries 1\t1.25\t2.00\n\"Bell, \"\"wide\"\"\"\t\t-4.00\n",
         "Copied 2 rows by 2 columns with their headers."},
        {"a cell again, moved to",
         {{Qt::Key_Down, Qt::NoModifier}},
         false,
         "\t2\nSeries 3\t8.13\n",
         "Copied one cell with its headers."},
        {"a row, in the main window's language",
         {{Qt::Key_Home, Qt::NoModifier}, {Qt::Key_End, Qt::ShiftModifier}},
         true,
         "\t0\t1\t2\t3\nSeries 3\t6,00\t7,00\t8,13\t\n",
         "Copied 1 row by 4 columns with their headers."},
    };
    for (const TCopyStep& Step : Steps) {
        SCOPED_TRACE(Step.Name);
        // Sets the locale only, which decides how the numbers are written. The notice's words are
        // English in the German step too.
        Main.setLocale(Step.German ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
        for (const auto& [Key, Modifiers] : Step.Keys)
            Press(Key, Modifiers);
        // Emptied before each copy, so a Ctrl+C that does nothing cannot pass on the text an
        // earlier step left there.
        QGuiApplication::clipboard()->clear();
        Press(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), Step.Copied.toStdString());
        EXPECT_EQ(Window->Notice()->text(), Step.Told);
        EXPECT_TRUE(Window->Notice()->isVisible());
    }
    Main.setLocale(QLocale::c());
}

TEST_F(TValuesWindowTest, CtrlSSavesCsvThatReadsBackAsTheGridWithDotsInAnyLanguage)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    // German is set for the save so that decimal commas would turn up in the file if the writer
    // followed the window's language.
    Main.setLocale(QLocale(QLocale::German, QLocale::Germany));
    TScriptedDialog Dialog{{Folder.filePath("values")}}; // the suffix is added
    // The asker points into Dialog, which therefore has to be alive when Ctrl+S asks for the name.
    Window->SaveDialog().SetAsker(Dialog.Asker());
    const TErrorBoxWatcher Boxes;
    Press(Qt::Key_S, Qt::ControlModifier);
    Main.setLocale(QLocale::c());
    EXPECT_TRUE(Boxes.Seen().empty());
    const QString Saved = Folder.filePath("values.csv");
    EXPECT_EQ(Window->Notice()->text(),
              QStringLiteral("Values saved to %1.").arg(QDir::toNativeSeparators(Saved)));

    const std::optional<std::vector<std::vector<QString>>> Read = ReadCsv(ReadAll(Saved));
    ASSERT_TRUE(Read.has_value()) << "not valid CSV";
    const TValuesTable Expected = Grid();
    // One header record and one for each row, four in all here. This also catches a file that is
    // missing or empty, which ReadCsv reports as no records rather than as an error.
    ASSERT_EQ(Read->size(), 1u + Expected.RowTitles.size());
    // The first field is the empty corner above the row titles.
    EXPECT_EQ((*Read)[0], (std::vector<QString>{"", "0", "1", "2", "3"}));
    for (int Row = 0; Row < Expected.RowCount(); ++Row) {
        SCOPED_TRACE(Row);
        const std::vector<QString>& Record = (*Read)[std::size_t(Row) + 1];
        // A title and four values, for the short row as well, whose missing value must be an empty
        // field. An unquoted decimal comma would split a number in two and break this count.
        ASSERT_EQ(Record.size(), 5u);
        EXPECT_EQ(Record[0], Expected.RowTitles[std::size_t(Row)]);
        for (int Column = 0; Column < 4; ++Column) {
            const double Value = Expected.Value(Row, Column);
            const QString& Field = Record[std::size_t(Column) + 1];
            // Taken for the NaN at (1, 1). The missing value at (2, 3) must come this way too,
            // since its empty field would not read as a number.
            if (!std::isfinite(Value)) {
                EXPECT_TRUE(Field.isEmpty()) << Field.toStdString();
                continue;
            }
            bool Number = false;
            EXPECT_NEAR(QLocale::c().toDouble(Field, &Number), Value, 0.005 + 1e-12);
            EXPECT_TRUE(Number) << Field.toStdString();
        }
    }
}

// Saved twice, a second apart, the values are the same file: nothing of the time or of the
// process goes into it.
// The dialog offers the values' format of the table of formats, and proposes "values".
TEST_F(TValuesWindowTest, TheSaveDialogOffersCsv)
{
    QString Proposed, Filters;
    Window->SaveDialog().SetAsker(
        [&](QWidget*, const QString&, const QString& Path, const QString& Offered, QString*) {
            Proposed = Path;
            Filters = Offered;
            return QString();
        });
    Press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(QFileInfo(Proposed).fileName().toStdString(), "values");
    EXPECT_EQ(Filters.toStdString(), "CSV file (*.csv)");
}

TEST_F(TValuesWindowTest, TwoSavesOfTheSameValuesAreTheSameFile)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    TScriptedDialog Dialog{{Folder.filePath("first.csv"), Folder.filePath("second.csv")}};
    Window->SaveDialog().SetAsker(Dialog.Asker());
    Press(Qt::Key_S, Qt::ControlModifier);
    QTest::qWait(1000);
    Press(Qt::Key_S, Qt::ControlModifier);
    const QByteArray First = ReadAll(Folder.filePath("first.csv"));
    ASSERT_FALSE(First.isEmpty());
    EXPECT_EQ(First, ReadAll(Folder.filePath("second.csv")));
}

TEST_F(TValuesWindowTest, AFailedSaveIsToldWithTheSystemsReasonAndLeavesNoFile)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString Target = Folder.filePath("values.csv");
    TScriptedDialog Dialog{{Target}};
    Window->SaveDialog().SetAsker(Dialog.Asker());
    const TErrorBoxWatcher Boxes;
    {
        const TFailingDisk Full(Folder.path(), {TDiskFault::TKind::Full, 10});
        QTest::mouseClick(Window->SaveButton(), Qt::LeftButton);
    }
    ASSERT_EQ(Boxes.Seen().size(), 1u);
    EXPECT_EQ(Boxes.Seen()[0].Caption, QStringLiteral("Save values"));
    EXPECT_EQ(Boxes.Seen()[0].Icon, QMessageBox::Warning);
    EXPECT_TRUE(
        Boxes.Seen()[0].Text.startsWith(QStringLiteral("The values could not be saved to %1.")
                                            .arg(QDir::toNativeSeparators(Target))));
    EXPECT_TRUE(Boxes.Seen()[0].Text.endsWith(QString::fromLocal8Bit(std::strerror(ENOSPC))))
        << Boxes.Seen()[0].Text.toStdString();
    EXPECT_FALSE(QFile::exists(Target));
    EXPECT_FALSE(Window->Notice()->isVisible());
}

struct TUpdateStep {
    const char* Name;
    int Rows;
    int Columns;
    std::pair<int, int> Current; // -1, -1: none
};

TEST_F(TValuesWindowTest, AnUpdateAfterARunKeepsTheCurrentCellWhereTheTableStillHasIt)
{
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    Press(Qt::Key_Right);
    // Away from the first cell in both directions, so a jump back to (0, 0) on an update would be
    // seen.
    ASSERT_EQ(Current(), std::make_pair(2, 1));
    // Each step updates the table the last one left. Going from six rows to two, row 2 is gone and
    // the last row, 1, takes its place while column 1 stays, hence (1, 1). An empty table leaves
    // no current cell to keep, so the table after it starts at (0, 0).
    const TUpdateStep Steps[] = {
        {"new values, the same shape", 3, 4, {2, 1}},
        {"a larger table", 6, 8, {2, 1}},
        {"fewer columns, the cell still there", 6, 2, {2, 1}},
        {"fewer rows: the nearest cell there is", 2, 2, {1, 1}},
        {"nothing drawn", 0, 0, {-1, -1}},
        {"drawn again: the first cell", 4, 4, {0, 0}},
    };
    for (std::size_t Update = 0; Update < std::size(Steps); ++Update) {
        const TUpdateStep& Step = Steps[Update];
        SCOPED_TRACE(Step.Name);
        // Counting from 1 gives every step its own hundreds: cell (2, 1) reads 102.10 after the
        // first update and 202.10 after the second, so an old value cannot pass for a new one.
        Window->Update(Sized(Step.Rows, Step.Columns, double(Update + 1)));
        EXPECT_EQ(Current(), Step.Current);
        EXPECT_EQ(View().model()->rowCount(), Step.Rows);
        EXPECT_EQ(View().model()->columnCount(), Step.Columns);
        // With nothing drawn there is no cell to read and no selection to compare.
        if (Step.Current.first >= 0) {
            // The cell shows the new value, and the keys go on from it.
            EXPECT_EQ(Cell(Step.Current.first, Step.Current.second),
                      ValueText(Sized(Step.Rows, Step.Columns, double(Update + 1))
                                    .Value(Step.Current.first, Step.Current.second),
                                QLocale::c()));
            // Just the current cell may be selected after an update, so a Ctrl+C at this point
            // copies that one cell.
            EXPECT_EQ(View().selectionModel()->selectedIndexes(),
                      QModelIndexList{View().currentIndex()});
        }
        // Holds for the empty table too: the focus must not slip to the button when the cells go
        // away.
        EXPECT_EQ(QApplication::focusWidget(), &View());
    }
}

// Qt 6.4 makes a new header cell at each call of rowHeaderCells() and columnHeaderCells()
// and keeps none (later versions may hand out the table's own): one that is not the table's
// own is the caller's to delete.
void Dispose(QAccessibleInterface& Table, const QList<QAccessibleInterface*>& Headers)
{
    // A header is the table's own when the table hands back the same object at the index it gives
    // for it. Any other is deleted through its id in Qt's accessibility cache, so its pointer must
    // not be used afterwards.
    for (QAccessibleInterface* Header : Headers)
        if (Table.child(Table.indexOfChild(Header)) != Header)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(Header));
}

TEST_F(TValuesWindowTest, AScreenReaderGetsEachCellWithItsRowAndColumnHeaders)
{
    const TAccessibilityEvents Events;
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(&View());
    ASSERT_NE(Interface, nullptr);
    EXPECT_EQ(Interface->role(), QAccessible::Table);
    // Not the window's title again, which a screen reader says as the window opens.
    EXPECT_EQ(Interface->text(QAccessible::Name),
              QStringLiteral("One row a series, one column an X"));
    QAccessibleTableInterface* Table = Interface->tableInterface();
    ASSERT_NE(Table, nullptr);
    EXPECT_EQ(Table->rowCount(), 3);
    EXPECT_EQ(Table->columnCount(), 4);
    const TCellExpectation Cells[] = {
        {0, 0, "0.50"}, {1, 2, "-4.00"}, {1, 1, "no value"}, {2, 3, "no value"}};
    const QStringList Rows{"Series 1", "Bell, \"wide\"", "Series 3"};
    for (const TCellExpectation& Expected : Cells) {
        SCOPED_TRACE(testing::Message() << Expected.Row << ", " << Expected.Column);
        QAccessibleInterface* Cell = Table->cellAt(Expected.Row, Expected.Column);
        ASSERT_NE(Cell, nullptr);
        EXPECT_EQ(Cell->role(), QAccessible::Cell);
        EXPECT_EQ(Cell->text(QAccessible::Name), Expected.Text);
        QAccessibleTableCellInterface* Place = Cell->tableCellInterface();
        ASSERT_NE(Place, nullptr);
        EXPECT_EQ(Place->rowIndex(), Expected.Row);
        EXPECT_EQ(Place->columnIndex(), Expected.Column);
        const QList<QAccessibleInterface*> RowHeaders = Place->rowHeaderCells();
        ASSERT_EQ(RowHeaders.size(), 1);
        EXPECT_EQ(RowHeaders[0]->role(), QAccessible::RowHeader);
        EXPECT_EQ(RowHeaders[0]->text(QAccessible::Name), Rows[Expected.Row]);
        const QList<QAccessibleInterface*> ColumnHeaders = Place->columnHeaderCells();
        ASSERT_EQ(ColumnHeaders.size(), 1);
        EXPECT_EQ(ColumnHeaders[0]->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(ColumnHeaders[0]->text(QAccessible::Name), QString::number(Expected.Column));
        Dispose(*Interface, RowHeaders);
        Dispose(*Interface, ColumnHeaders);
    }
}

// Qt tells a screen reader which cell has the focus only when the current cell changes; the
// window tells it too when the focus comes to the table, so the cell is read, not only the
// table.
TEST_F(TValuesWindowTest, TheFocusComingToTheTableIsToldForTheCurrentCell)
{
    const TAccessibilityEvents Events;
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(&View());
    QAccessibleTableInterface* Table = Interface->tableInterface();
    // The cell the last focus notice was about, once the notices sent after the focus moved
    // have come.
    const auto ToldCell = [&] {
        const auto Last = [&] {
            const std::vector<TAccessibilityEvents::TEvent> Focus =
                Events.Of(QAccessible::Focus, &View());
            // -2 means that no focus notice has come. Qt uses -1 for a notice about the table
            // itself, so only 0 and above name a cell.
            return Focus.empty() ? -2 : Focus.back().Child;
        };
        (void)QTest::qWaitFor([&] { return Last() >= 0; }, 1000);
        return Last();
    };
    // Asks the table for the index rather than working it out from row and column, so that it is
    // numbered as in the notices, whatever header cells Qt counts among the children.
    const auto CellIndex = [&](int Row, int Column) {
        return Interface->indexOfChild(Table->cellAt(Row, Column));
    };
    Press(Qt::Key_Right);
    EXPECT_EQ(ToldCell(), CellIndex(0, 1)) << "a move, as Qt tells it";
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Window->SaveButton());
    // Sent to the button, which has the focus now. Going back does not change the current cell, so
    // Qt alone would say nothing about it.
    QTest::keyClick(Window->SaveButton(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), &View());
    EXPECT_EQ(ToldCell(), CellIndex(0, 1)) << "back to the table by Shift+Tab";
    // Takes the activation away from the values window, so that the Open below has to bring both
    // window and table focus back. The current cell is still (0, 1) and must be told once more.
    Main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Main));
    Window->Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window));
    EXPECT_EQ(ToldCell(), CellIndex(0, 1)) << "the window opened again";
}

// Moved to another row, a screen reader reads the row's visible cells and leaves its header
// out: the window tells it of the row's header first, then of the cell, which it reads as the
// series' name and then the cell alone. A move along the row tells the cell alone, as Qt does.
// To assistive technology the window is a window, named once by its title.
TEST_F(TValuesWindowTest, UpAndDownTellTheSeriesFirstThenTheCell)
{
    QAccessibleInterface* Frame = QAccessible::queryAccessibleInterface(Window);
    ASSERT_NE(Frame, nullptr);
    EXPECT_EQ(Frame->role(), QAccessible::Window);
    EXPECT_EQ(Frame->text(QAccessible::Name), QStringLiteral("Values"));
    TAccessibilityEvents Events;
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(&View());
    const auto Told = [&] {
        QStringList Names;
        for (const TAccessibilityEvents::TEvent& Event : Events.Of(QAccessible::Focus, &View())) {
            QAccessibleInterface* Child = Interface->child(Event.Child);
            Names << (Child ? Child->text(QAccessible::Name) : QStringLiteral("?"));
        }
        return Names;
    };
    const struct {
        const char* Name;
        Qt::Key Key;
        QStringList Told;
    } Steps[] = {
        {"down: the series, then the cell", Qt::Key_Down, {"Bell, \"wide\"", "3.50"}},
        {"right: the cell", Qt::Key_Right, {"no value"}},
        {"down again", Qt::Key_Down, {"Series 3", "7.00"}},
        {"down at the last row: nothing", Qt::Key_Down, {}},
        {"up", Qt::Key_Up, {"Bell, \"wide\"", "no value"}},
    };
    for (const auto& Step : Steps) {
        SCOPED_TRACE(Step.Name);
        // The notices of the focus coming to the table, queued at its opening, are not the
        // keys'.
        QTest::qWait(50);
        Events.Clear();
        Press(Step.Key);
        // The cell's notice a moment after the header's.
        (void)QTest::qWaitFor([&] { return Told().size() >= Step.Told.size(); }, 1000);
        QTest::qWait(50);
        EXPECT_EQ(Told(), Step.Told);
    }
}

} // namespace
