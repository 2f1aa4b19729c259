// SPDX-License-Identifier: GPL-3.0-or-later
#include "tvalues_window.h"

#include "accessible_attach.h"
#include "file_formats.h"
#include "tnotice.h"
#include "values_model.h"
#include "whole_file.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIODevice>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QMessageBox>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>
#include <vector>

namespace {

QString SaveCaption()
{
    return TValuesWindow::tr("Save values");
}

// The values' formats as the save question offers them (file_formats.h).
std::vector<TSaveFileType> ValuesFileTypes()
{
    std::vector<TSaveFileType> Types;
    for (const TFileFormat Format : FormatsOf(TOutputKind::Values))
        Types.push_back({SuffixOf(Format), FilterOf(Format)});
    return Types;
}

// A window to assistive technology, as the main window is: Qt takes a plain widget for a part
// of one, and a screen reader then never says which window it is in.
class TValuesWindowAccessible final : public QAccessibleWidget {
public:
    explicit TValuesWindowAccessible(TValuesWindow& Window)
        : QAccessibleWidget(&Window, QAccessible::Window)
    {
    }
};

// The table, telling a screen reader of a move to another row by that row's header first.
// Moved to another row, a screen reader reads the row's visible cells (Orca does by default)
// and leaves its header out; the focus on the header first, then on the cell, is heard as the
// series' name and then the cell alone, as a move along the row is. The cell's notice follows
// a moment later: a screen reader passes over a focus notice when a newer one is already
// waiting (Orca does), and would never read the header.
class TValuesView final : public QTableView {
public:
    using QTableView::QTableView;

protected:
    void currentChanged(const QModelIndex& Current, const QModelIndex& Previous) override
    {
        if (!QAccessible::isActive() || !hasFocus() || !Current.isValid() || !Previous.isValid() ||
            Current.row() == Previous.row() || !TellRowHeader(Current)) {
            QTableView::currentChanged(Current, Previous);
            return;
        }
        // What the table view adds is the cell's focus notice, which comes later here.
        QAbstractItemView::currentChanged(Current, Previous);
        QTimer::singleShot(CellNoticeDelayMs, this, [this, Cell = QPersistentModelIndex(Current)] {
            if (Cell.isValid() && Cell == currentIndex() && hasFocus())
                TellFocus(Cell);
        });
    }

private:
    // Long enough for a screen reader to take the header's notice first.
    static constexpr int CellNoticeDelayMs = 150;

    // Tells assistive technology that Child of the table has the focus.
    void TellFocus(const QModelIndex& Index)
    {
        QAccessibleInterface* Table = QAccessible::queryAccessibleInterface(this);
        QAccessibleTableInterface* Cells = Table ? Table->tableInterface() : nullptr;
        QAccessibleInterface* Cell = Cells ? Cells->cellAt(Index.row(), Index.column()) : nullptr;
        if (!Cell)
            return;
        QAccessibleEvent Focus(this, QAccessible::Focus);
        Focus.setChild(Table->indexOfChild(Cell));
        QAccessible::updateAccessibility(&Focus);
    }

    // Tells assistive technology that the header of Index's row has the focus; false when the
    // table has no such header.
    bool TellRowHeader(const QModelIndex& Index)
    {
        QAccessibleInterface* Table = QAccessible::queryAccessibleInterface(this);
        QAccessibleTableInterface* Cells = Table ? Table->tableInterface() : nullptr;
        QAccessibleInterface* Cell = Cells ? Cells->cellAt(Index.row(), Index.column()) : nullptr;
        QAccessibleTableCellInterface* Place = Cell ? Cell->tableCellInterface() : nullptr;
        if (!Place)
            return false;
        const QList<QAccessibleInterface*> Headers = Place->rowHeaderCells();
        const bool Told = !Headers.isEmpty();
        if (Told) {
            QAccessibleEvent Focus(this, QAccessible::Focus);
            Focus.setChild(Table->indexOfChild(Headers.front()));
            QAccessible::updateAccessibility(&Focus);
        }
        // Qt makes header interfaces anew at each asking, beside the table's own: those go.
        for (QAccessibleInterface* Header : Headers)
            if (Table->child(Table->indexOfChild(Header)) != Header)
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(Header));
        return Told;
    }
};

} // namespace

TValuesWindow::TValuesWindow(QWidget* Parent)
    : m_model(new TValuesModel(this)), m_view(new TValuesView(this)),
      m_saveButton(new QPushButton(tr("&Save as CSV…"), this)), m_notice(new TNotice(this)),
      m_dialog(SaveCaption(), ValuesFileTypes(),
               //: The name a saved table of values gets unless the user gives another.
               tr("values"))
{
    // Language and font come from the parent, as they do for a child widget; set before the
    // parent, which resolves them.
    setAttribute(Qt::WA_WindowPropagation);
    setParent(Parent, Qt::Window);
    // A secondary window: it never holds the application open by itself.
    setAttribute(Qt::WA_QuitOnClose, false);
    AttachAccessible<TValuesWindow, TValuesWindowAccessible>(*this);
    setWindowTitle(tr("Values"));
    m_model->SetLocale(locale());

    m_view->setModel(m_model);
    // Not the window's title again: a screen reader says both as the window opens.
    m_view->setAccessibleName(tr("One row a series, one column an X"));
    m_view->setAccessibleDescription(
        tr("The arrow keys move from cell to cell, Shift with them selects. Ctrl+C copies the "
           "selection with its headers, Ctrl+S saves the table as CSV."));
    // Tab leaves the table for the button, as in a form, rather than walking every cell.
    m_view->setTabKeyNavigation(false);
    m_view->setWordWrap(false);
    m_view->horizontalHeader()->setHighlightSections(true);
    m_view->verticalHeader()->setHighlightSections(true);

    m_saveButton->setToolTip(tr("Save the whole table as CSV (Ctrl+S)"));
    m_saveButton->setAutoDefault(false);
    connect(m_saveButton, &QPushButton::clicked, this, &TValuesWindow::SaveAsCsv);

    // The keys work wherever the focus is in this window.
    auto* Copy = new QAction(tr("Copy"), this);
    Copy->setShortcut(QKeySequence::Copy);
    connect(Copy, &QAction::triggered, this, &TValuesWindow::CopySelection);
    auto* Save = new QAction(tr("Save as CSV…"), this);
    Save->setShortcut(QKeySequence::Save);
    connect(Save, &QAction::triggered, this, &TValuesWindow::SaveAsCsv);
    auto* Close = new QAction(tr("Close"), this);
    Close->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(Close, &QAction::triggered, this, &QWidget::close);
    addActions({Copy, Save, Close});

    auto* Strip = new QHBoxLayout;
    Strip->addWidget(m_saveButton);
    Strip->addWidget(m_notice, 1);
    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(m_view, 1);
    Layout->addLayout(Strip);
    setFocusProxy(m_view);
    m_view->installEventFilter(this);
    resize(560, 360);
}

// Watches the table's focus without consuming anything: the base class's answer lets the event go
// on to the table. The queued call runs from the event loop, after the current event has been
// dealt with.
bool TValuesWindow::eventFilter(QObject* Watched, QEvent* Event)
{
    // After the table's own focus notice, which Qt sends once the focus has moved.
    if (Watched == m_view && Event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(this, &TValuesWindow::TellCurrentCell, Qt::QueuedConnection);
    return QWidget::eventFilter(Watched, Event);
}

void TValuesWindow::TellCurrentCell()
{
    // This runs later than the focus event that queued it, so the focus may have moved on or the
    // table may have been emptied meanwhile. Everything is checked afresh.
    const QModelIndex Current = m_view->currentIndex();
    if (!QAccessible::isActive() || !m_view->hasFocus() || !Current.isValid())
        return;
    QAccessibleInterface* Table = QAccessible::queryAccessibleInterface(m_view);
    QAccessibleTableInterface* Cells = Table ? Table->tableInterface() : nullptr;
    QAccessibleInterface* Cell = Cells ? Cells->cellAt(Current.row(), Current.column()) : nullptr;
    if (!Cell)
        return;
    QAccessibleEvent Focus(m_view, QAccessible::Focus);
    // The event is addressed to the view, and the child number singles out the cell. The number is
    // asked of the table, not worked out from row and column, because header cells count among its
    // children too.
    Focus.setChild(Table->indexOfChild(Cell));
    QAccessible::updateAccessibility(&Focus);
}

void TValuesWindow::Update(TValuesTable Table)
{
    // Read before SetTable(), since a model reset clears the current cell. Only the row and column
    // numbers are used afterwards, as the index itself may no longer be valid.
    const QModelIndex Was = m_view->currentIndex();
    m_model->SetTable(std::move(Table));
    FitColumns();
    // A table of the same shape keeps its current cell and needs nothing more. An empty one has no
    // cell to choose, and the clamps below need an upper bound of at least 0.
    if (m_view->currentIndex().isValid() || m_model->rowCount() == 0 || m_model->columnCount() == 0)
        return;
    // Reset for a table of another shape: back to the same cell, or the nearest one.
    const int Row = std::clamp(Was.row(), 0, m_model->rowCount() - 1);
    // With cell (9, 2) current, a new table of 5 rows and 2 columns gets cell (4, 1). With no
    // current cell before, row and column are -1 and clamp to (0, 0).
    const int Column = std::clamp(Was.column(), 0, m_model->columnCount() - 1);
    m_view->setCurrentIndex(m_model->index(Row, Column));
}

void TValuesWindow::Open()
{
    show();
    raise();
    activateWindow();
    // The focus event queues TellCurrentCell(), which runs only after this function has returned
    // and so finds the current cell chosen below.
    m_view->setFocus(Qt::ActiveWindowFocusReason);
    if (!m_view->currentIndex().isValid() && m_model->rowCount() > 0 && m_model->columnCount() > 0)
        m_view->setCurrentIndex(m_model->index(0, 0));
}

// Bounds are inclusive and count from 0. Selected cells that do not adjoin give the rectangle
// around them: (1, 1) and (3, 2) yield rows 1 to 3 and columns 1 to 2, six cells, four of which
// were not selected. The result is empty only when there is neither a selection nor a current
// cell.
std::optional<TCellRange> TValuesWindow::CopiedRange() const
{
    const QItemSelection Selection = m_view->selectionModel()->selection();
    if (Selection.isEmpty()) {
        const QModelIndex Current = m_view->currentIndex();
        if (!Current.isValid())
            return std::nullopt;
        return TCellRange{Current.row(), Current.column(), Current.row(), Current.column()};
    }
    // Starts from the first part rather than from zeros, which would hold Top and Left at 0
    // whatever was selected.
    TCellRange Range{Selection.first().top(), Selection.first().left(), Selection.first().bottom(),
                     Selection.first().right()};
    for (const QItemSelectionRange& Part : Selection) {
        Range.Top = std::min(Range.Top, Part.top());
        Range.Left = std::min(Range.Left, Part.left());
        Range.Bottom = std::max(Range.Bottom, Part.bottom());
        Range.Right = std::max(Range.Right, Part.right());
    }
    return Range;
}

void TValuesWindow::CopySelection()
{
    const std::optional<TCellRange> Range = CopiedRange();
    if (!Range) {
        m_notice->Announce(tr("There are no values to copy."));
        return;
    }
    QGuiApplication::clipboard()->setText(
        TabSeparatedText(m_model->Table(), *Range, m_model->Locale()));
    const int Rows = Range->Bottom - Range->Top + 1;
    const int Columns = Range->Right - Range->Left + 1;
    if (Rows == 1 && Columns == 1) {
        m_notice->Confirm(tr("Copied one cell with its headers."));
        return;
    }
    // Whole sentences, one for each count that changes a word: languages put them apart.
    m_notice->Confirm(
        Rows == 1 ? tr("Copied 1 row by %L1 columns with their headers.").arg(Columns)
        : Columns == 1
            ? tr("Copied %L1 rows by 1 column with their headers.").arg(Rows)
            : tr("Copied %L1 rows by %L2 columns with their headers.").arg(Rows).arg(Columns));
}

void TValuesWindow::SaveAsCsv()
{
    const QString FileName = m_dialog.Ask(this);
    if (FileName.isEmpty())
        return;
    const QString Shown = QDir::toNativeSeparators(FileName);
    if (const TError Error = SaveTo(FileName)) {
        QMessageBox::warning(
            this, SaveCaption(),
            tr("The values could not be saved to %1.\n\n%2").arg(Shown, Error.Reason()));
        return;
    }
    m_notice->Confirm(tr("Values saved to %1.").arg(Shown));
}

TError TValuesWindow::SaveTo(const QString& FileName) const
{
    // The whole text is built before the file is touched, so running out of memory here leaves an
    // existing file as it was. No locale is passed, unlike for the clipboard text: the file does
    // not follow the window's language.
    QByteArray Text;
    try {
        Text = CommaSeparatedText(m_model->Table());
    } catch (const std::bad_alloc&) {
        return TError::OutOfMemory();
    }
    return WriteWholeFile(FileName, [&Text](QIODevice& Device) -> TError {
        // write() returns -1 on failure and may also take fewer bytes than asked. Comparing with
        // the full size catches both.
        if (Device.write(Text) == Text.size())
            return {};
        return {TError::TKind::Write, Device.errorString()};
    });
}

void TValuesWindow::changeEvent(QEvent* Event)
{
    // Another language can lengthen or shorten the numbers, so the columns are measured again
    // after the model has the new locale. Other changes go straight to the base class.
    if (Event->type() == QEvent::LocaleChange) {
        m_model->SetLocale(locale());
        FitColumns();
    }
    QWidget::changeEvent(Event);
}

// Reads every value but has the view measure at most two cells, which keeps the cost low for a
// large table. It has to run again whenever the values, titles or locale change, as Update() and
// changeEvent() see to.
void TValuesWindow::FitColumns()
{
    const TValuesTable& Table = m_model->Table();
    QHeaderView& Header = *m_view->horizontalHeader();
    int Width = Header.minimumSectionSize();
    for (int Column = 0; Column < Table.ColumnCount(); ++Column)
        Width = std::max(Width, Header.sectionSizeHint(Column));
    // The widest value written is the largest or the most negative one.
    QModelIndex Lowest, Highest;
    double Low = 0, High = 0;
    for (int Row = 0; Row < Table.RowCount(); ++Row)
        for (int Column = 0; Column < Table.ColumnCount(); ++Column) {
            const double Value = Table.Value(Row, Column);
            if (!std::isfinite(Value))
                continue;
            // The invalid index marks that no finite value has been seen yet, so the first one
            // becomes both lowest and highest. Comparing with the starting 0 alone would miss the
            // lowest of an all-positive table. For 3, 150 and -20 the cells measured are those of
            // -20 and 150.
            if (!Lowest.isValid() || Value < Low) {
                Low = Value;
                Lowest = m_model->index(Row, Column);
            }
            if (!Highest.isValid() || Value > High) {
                High = Value;
                Highest = m_model->index(Row, Column);
            }
        }
    for (const QModelIndex& Widest : {Lowest, Highest})
        if (Widest.isValid())
            Width = std::max(Width, m_view->sizeHintForIndex(Widest).width());
    // The grid line takes a pixel of the cell, and a character's width keeps the numbers off
    // the line before them.
    Header.setDefaultSectionSize(Width + (m_view->showGrid() ? 1 : 0) +
                                 m_view->fontMetrics().averageCharWidth());
    // Rows as high as the text needs, not as the style's roomy default.
    m_view->verticalHeader()->setDefaultSectionSize(m_view->verticalHeader()->minimumSectionSize());
}
