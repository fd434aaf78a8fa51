/*
 * Runs a table with fixed rows and columns, a single focus cell and an edit cycle that its owner
 * controls through signals. Clicks, keys and the end of an edit move the focus between
 * selectionChanging and selectionChanged, while SetFocusCell moves it without either. An edit asks
 * for leave with beginEdit, during which PrepareEdit sets the cell up, and closes with endEdit,
 * during which ChangedText and FinishEdit settle the text. FinishEdit has to run inside endEdit,
 * because closeEditor and EndEdit look at the refusal as soon as that signal returns.
 */
#include "GridCtrl.h"

#include "GridCellDelegate.h"
#include "GridHeader.h"
#include "GridModel.h"

#include "edit/FieldText.h"
#include "edit/PickerStart.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace {

bool IsPicker(kerfan::CellEditor editor) {
    return editor == kerfan::CellEditor::Date || editor == kerfan::CellEditor::Time;
}

// What an edit's text is compared with: a picker's without the blanks that pad it in the cell.
QString ComparedText(kerfan::CellEditor editor, const QString& text) {
    if (!IsPicker(editor))
        return text;
    return QString::fromStdString(std::string(kerfan::WithoutLeadingBlanks(text.toStdString())));
}

// Where a picker for a cell's text starts.
QDateTime PickerStart(kerfan::CellEditor editor, const QString& text) {
    const std::string utf8 = text.toStdString();
    if (editor == kerfan::CellEditor::Date) {
        // No date comes back for text that cannot be used as one, and the picker then opens at
        // today.
        const auto date = kerfan::PickerStartDate(utf8);
        return QDateTime(date ? QDate(date->nYear, date->nMonth, date->nDay) : QDate::currentDate(),
                         QTime(0, 0));
    }
    const auto time = kerfan::PickerStartTime(utf8);
    // The date is a mere carrier, needed to make the QDateTime valid; a time picker takes the time
    // part alone. Text without a usable time starts at midnight.
    return QDateTime(QDate(2013, 1, 1),
                     time ? QTime(time->nHour, time->nMinute, time->nSecond) : QTime(0, 0));
}

} // namespace

CGridCtrl::CGridCtrl(QWidget* parent)
    : QTableView(parent), m_pModel(new CGridModel(kFixedRows, kFixedColumns, this)),
      m_pHeader(new CGridHeader(this)) {
    m_pModel->SetRows(kFixedRows);
    setModel(m_pModel);
    setHorizontalHeader(m_pHeader);
    setItemDelegate(new CGridCellDelegate(this));
    verticalHeader()->hide();
    // Lets rows be lower than the minimum the style would impose.
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // DoubleClicked has to be among these although the double click is handled here, since edit()
    // checks the trigger it is given against them.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    // Tab would move the focus cell without a notification; let it leave the grid instead.
    setTabKeyNavigation(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setCornerButtonEnabled(false);

    // Button face where no cell is; the cells carry their own backgrounds.
    viewport()->setBackgroundRole(QPalette::Button);
    // The focus cell marks the current component or point, also while the user works elsewhere.
    QPalette colours = palette();
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);
    // Read after setPalette, so that the cells get the colours the view now uses.
    m_pModel->SetCellBrushes(palette().button(), palette().base());

    // The header draws the texts of the fixed rows but would not notice a change to them. Looking
    // at the top row is enough: a changed range that touches a fixed row also starts in one.
    connect(model(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& topLeft) {
        if (topLeft.row() < kFixedRows)
            m_pHeader->viewport()->update();
    });
}

void CGridCtrl::InitLayout(const char* szTitle, std::span<const kerfan::GridColumn> columns,
                           int nDefCellHeight) {
    m_pModel->SetColumns(static_cast<int>(columns.size()));
    // The fixed rows live in the model for their texts but are drawn by the header; hidden
    // here, after the new columns reset the model.
    for (int row = 0; row < kFixedRows; ++row)
        setRowHidden(row, true);
    // Rows of the former layout go, and with them a focus cell that stood in one of them.
    DeleteNonFixedRows();
    SetDefCellHeight(nDefCellHeight);
    for (int row = 0; row < kFixedRows; ++row)
        SetRowHeight(row, kerfan::kGridFixedRowHeight);
    // Row 0 takes the title and row 1 the column headings; FinishEdit reads the heading back from
    // row 1 for its message.
    SetItemText(0, 0, QString::fromUtf8(szTitle));
    // Looks up one description for each column of the model, so SetColumns must have run with this
    // same span.
    for (int col = 0; col < GetColumnCount(); ++col) {
        const kerfan::GridColumn& column = columns[static_cast<std::size_t>(col)];
        SetItemText(1, col, QString::fromUtf8(column.szHeading));
        SetColumnWidth(col, column.nWidth);
    }
}

int CGridCtrl::GetRowCount() const {
    return m_pModel->rowCount();
}

int CGridCtrl::GetColumnCount() const {
    return m_pModel->columnCount();
}

void CGridCtrl::SetRowCount(int nRows) {
    // A count of zero or less leaves just the fixed rows.
    nRows = std::max(nRows, kFixedRows);
    // Otherwise the model would hand the focus to a surviving row, possibly a fixed one.
    if (currentIndex().row() >= nRows)
        selectionModel()->clear();
    m_pModel->SetRows(nRows);
}

void CGridCtrl::DeleteNonFixedRows() {
    SetRowCount(kFixedRows);
}

void CGridCtrl::InsertRows(int row, int count) {
    // A row inside the fixed ones is moved down, so InsertRows(0, n) puts the new rows directly
    // below them.
    m_pModel->InsertRows(std::max(row, kFixedRows), count);
}

void CGridCtrl::RemoveRows(int row, int count) {
    row = std::max(row, kFixedRows);
    // The range excludes its end: removing 3 rows from data row 5 drops a focus on 5, 6 or 7 and
    // leaves one on 8 to the model. It is cleared before the removal so that it does not pass to a
    // neighbour without a signal.
    if (currentIndex().row() >= row && currentIndex().row() < row + count)
        selectionModel()->clear();
    m_pModel->RemoveRows(row, count);
}

void CGridCtrl::SetRowHeight(int row, int height) {
    // The fixed rows are hidden in the view itself, so their height is kept by the header that
    // draws them.
    if (row < kFixedRows)
        m_pHeader->SetRowHeight(row, height);
    else
        setRowHeight(row, height);
}

int CGridCtrl::GetRowHeight(int row) const {
    return row < kFixedRows ? m_pHeader->RowHeight(row) : rowHeight(row);
}

void CGridCtrl::SetColumnWidth(int col, int width) {
    // A width of 0 stands for a hidden column, and GetColumnWidth reports it the same way.
    setColumnHidden(col, width == 0);
    if (width > 0)
        setColumnWidth(col, width);
}

int CGridCtrl::GetColumnWidth(int col) const {
    return isColumnHidden(col) ? 0 : columnWidth(col);
}

void CGridCtrl::SetDefCellHeight(int height) {
    verticalHeader()->setDefaultSectionSize(height);
}

int CGridCtrl::GetDefCellHeight() const {
    return verticalHeader()->defaultSectionSize();
}

void CGridCtrl::SetItemText(int row, int col, const QString& text) {
    m_pModel->SetText(row, col, text);
}

QString CGridCtrl::GetItemText(int row, int col) const {
    return m_pModel->Text(row, col);
}

void CGridCtrl::SetRowTexts(int row, const std::vector<std::string>& texts) {
    // Surplus texts are dropped; with too few, the remaining cells keep what they had.
    const int count = std::min(static_cast<int>(texts.size()), GetColumnCount());
    for (int col = 0; col < count; ++col)
        SetItemText(row, col, QString::fromStdString(texts[static_cast<std::size_t>(col)]));
}

void CGridCtrl::SetRowSource(std::function<std::vector<std::string>(int nIndex)> source,
                             std::function<std::optional<QBrush>(int nIndex, int col)> background) {
    m_pModel->SetRowSource(std::move(source), std::move(background));
}

void CGridCtrl::RefreshRows(int first, int end) {
    m_pModel->RefreshRows(first, end);
}

void CGridCtrl::SetColumnToolTip(int col, const QString& text) {
    m_pModel->SetColumnToolTip(col, text);
}

// Moves a position to the nearest data cell. Without any data cell the result is an invalid
// CellID, which callers must test; the early return also keeps std::clamp from getting an upper
// bound below its lower one.
CGridCtrl::CellID CGridCtrl::ClampToData(int row, int col) const {
    if (GetRowCount() <= kFixedRows || GetColumnCount() <= kFixedColumns)
        return {};
    return {std::clamp(row, kFixedRows, GetRowCount() - 1),
            std::clamp(col, kFixedColumns, GetColumnCount() - 1)};
}

// Emits neither selection signal, so it suits moves by the program. Returns where the focus was,
// and leaves it there when no data cell exists.
CGridCtrl::CellID CGridCtrl::SetFocusCell(int row, int col) {
    const CellID previous = GetFocusCell();
    const CellID cell = ClampToData(row, col);
    if (cell.IsValid())
        setCurrentIndex(model()->index(cell.row, cell.col));
    return previous;
}

CGridCtrl::CellID CGridCtrl::GetFocusCell() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? CellID{current.row(), current.column()} : CellID{};
}

void CGridCtrl::SetSingleRowSelection(bool bSingleRow) {
    setSelectionBehavior(bSingleRow ? QAbstractItemView::SelectRows
                                    : QAbstractItemView::SelectItems);
}

void CGridCtrl::mousePressEvent(QMouseEvent* event) {
    // Comes before the cell is looked up: an open editor loses the focus here and its edit ends,
    // which may change the rows under the mouse.
    setFocus(Qt::MouseFocusReason);
    const QModelIndex index = indexAt(event->position().toPoint());
    // Other buttons and clicks beside the cells take the keyboard focus but leave the focus cell
    // alone.
    if (event->button() != Qt::LeftButton || !index.isValid())
        return;
    // A click on the fixed column picks the row.
    const CellID cell = ClampToData(index.row(), index.column());
    // Sent while GetFocusCell still gives the old cell. Unlike MoveFocusCell, a click on the
    // current cell sends both signals too.
    emit selectionChanging(cell.row, cell.col);
    SetFocusCell(cell.row, cell.col);
    emit selectionChanged(cell.row, cell.col);
}

void CGridCtrl::mouseMoveEvent(QMouseEvent* event) {
    // Dragging would select a range; the grid only ever has the one focus cell.
    if (event->buttons() == Qt::NoButton)
        QTableView::mouseMoveEvent(event);
}

void CGridCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // The press handler does not pass clicks to the base view, so the edit is started here, with
    // the trigger that edit() checks.
    if (event->button() == Qt::LeftButton && index.isValid())
        edit(index, QAbstractItemView::DoubleClicked, event);
}

void CGridCtrl::keyPressEvent(QKeyEvent* event) {
    // Marks the moves made while a key is handled. The view also calls moveCursor at other times,
    // such as on gaining focus, and those calls must not emit.
    m_bKeyNavigating = true;
    m_bKeyMoved = false;
    QTableView::keyPressEvent(event);
    m_bKeyNavigating = false;
    // moveCursor has announced the new cell and the base class has made it current, so the second
    // signal can go out. The flag is cleared before the signal, so a key handled by a receiver
    // starts afresh.
    if (std::exchange(m_bKeyMoved, false)) {
        const CellID cell = GetFocusCell();
        emit selectionChanged(cell.row, cell.col);
    }
}

void CGridCtrl::focusInEvent(QFocusEvent* event) {
    // Asked before the base call, which may set a current cell itself.
    const bool bHadFocusCell = currentIndex().isValid();
    QTableView::focusInEvent(event);
    // The view would pick a focus cell of its own; the focus cell is the program's or the user's.
    if (!bHadFocusCell)
        selectionModel()->clearCurrentIndex();
}

QModelIndex CGridCtrl::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    QModelIndex next = QTableView::moveCursor(cursorAction, modifiers);
    // Home, for one, would land in the fixed column; the move stops at the first data column of
    // that row.
    if (next.isValid() && next.column() < kFixedColumns)
        next = model()->index(next.row(), kFixedColumns);
    // This is the last point before the view applies the move, so receivers still see the old
    // focus cell. A key that leads nowhere, such as Down in the last row, sends nothing.
    if (m_bKeyNavigating && next.isValid() && next != currentIndex()) {
        m_bKeyMoved = true;
        emit selectionChanging(next.row(), next.column());
    }
    return next;
}

bool CGridCtrl::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool bDataCell =
        index.isValid() && index.row() >= kFixedRows && index.column() >= kFixedColumns;
    // AllEditTriggers marks a call by the program, which is let through whatever triggers the user
    // has.
    const bool bAllowed = trigger == AllEditTriggers || (editTriggers() & trigger);
    // These cases go to the base class without a beginEdit, so receivers hear of data cells about
    // to open and nothing else.
    if (!bDataCell || !bAllowed || state() == QAbstractItemView::EditingState)
        return QTableView::edit(index, trigger, event);
    // Follows the cell if a receiver of beginEdit inserts or removes rows, and turns invalid if
    // the cell itself goes.
    const QPersistentModelIndex cell(index);
    // Starts as a refusal, so a cell opens only if a receiver clears the flag.
    bool bRefuse = true;
    emit beginEdit(cell.row(), cell.column(), &bRefuse);
    if (bRefuse || !cell.isValid() || !QTableView::edit(cell, trigger, event))
        return false;
    // Set once the editor is really open; closeEditor sends endEdit, and EndEdit acts, only while
    // this is valid.
    m_editCell = cell;
    return true;
}

void CGridCtrl::keyboardSearch(const QString&) {
    // Typing is for editing; a search would move the focus cell behind the program's back.
}

void CGridCtrl::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Taken out before the base class closes the editor: should that cause a second call, it finds
    // no cell and sends no second endEdit.
    const QPersistentModelIndex cell = std::exchange(m_editCell, QPersistentModelIndex());
    // The delegate ends an edit without a hint only when the focus left the editor.
    m_bFocusLeft = hint == QAbstractItemDelegate::NoHint && !std::exchange(m_bEnding, false);
    // Clears the result of an earlier edit; FinishEdit may set it again during endEdit below.
    m_bRefused = false;
    // Moving on to the next cell would begin the next edit before this one has ended.
    const bool bMovesOn = hint == QAbstractItemDelegate::EditNextItem ||
                          hint == QAbstractItemDelegate::EditPreviousItem;
    QTableView::closeEditor(editor, bMovesOn ? QAbstractItemDelegate::NoHint : hint);
    if (!cell.isValid())
        return;
    // Also sent after Escape, where the cell still has its old text and ChangedText reports no
    // change. The receiver may refuse the text and so have a new editor open on this cell by the
    // time the call returns.
    emit endEdit(cell.row(), cell.column());
    // A refused edit keeps the focus where it is, and a cell whose row was removed has no next
    // one.
    if (m_bRefused || !cell.isValid())
        return;
    // Enter goes down the column, Tab on to the next cell that opens.
    if (hint == QAbstractItemDelegate::SubmitModelCache && cell.row() + 1 < GetRowCount())
        MoveFocusCell(cell.row() + 1, cell.column());
    else if (bMovesOn)
        EditNextCell(cell.row(), cell.column(), hint == QAbstractItemDelegate::EditNextItem);
}

// Ends an open edit for the program and tells whether it may go on: true when none was open or the
// text was not refused.
bool CGridCtrl::EndEdit() {
    QWidget* editor = m_editCell.isValid() ? indexWidget(m_editCell) : nullptr;
    if (!editor)
        return true;
    // Closing does not store the text, so it is written to the model first.
    commitData(editor);
    // Tells closeEditor that this close without a hint is not a loss of focus, so a refused text
    // can open its editor again.
    m_bEnding = true;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return !m_bRefused;
}

void CGridCtrl::MoveFocusCell(int row, int col) {
    const CellID cell = ClampToData(row, col);
    // A move to the cell that already has the focus sends no signals.
    if (!cell.IsValid() || cell == GetFocusCell())
        return;
    emit selectionChanging(cell.row, cell.col);
    SetFocusCell(cell.row, cell.col);
    emit selectionChanged(cell.row, cell.col);
}

void CGridCtrl::EditNextCell(int row, int col, bool bForward) {
    const int step = bForward ? 1 : -1;
    const int nDataColumns = GetColumnCount() - kFixedColumns;
    const int nCells = (GetRowCount() - kFixedRows) * nDataColumns;
    // Numbers the data cells row by row. With 4 data columns, the last cell of data row 2 is 2 * 4
    // + 3 = 11; one step forward gives 12, the first cell of data row 3. The search stops at
    // either end and does not wrap.
    int n = (row - kFixedRows) * nDataColumns + (col - kFixedColumns);
    for (n += step; n >= 0 && n < nCells; n += step) {
        const int nextRow = kFixedRows + n / nDataColumns;
        const int nextCol = kFixedColumns + n % nDataColumns;
        if (isColumnHidden(nextCol))
            continue;
        // The row becomes current first, as a click there would make it.
        MoveFocusCell(nextRow, nextCol);
        // A refusal by beginEdit just continues the search, and the focus has then moved along. If
        // no cell opens, it rests on the last one tried.
        if (edit(model()->index(nextRow, nextCol), AllEditTriggers, nullptr))
            return;
    }
}

// Has to run before the editor is created, as the delegate reads these roles to choose and fill
// it. It also records the text that ChangedText compares with, so the two must be called for the
// same cell.
void CGridCtrl::PrepareEdit(int row, int col, kerfan::CellEditor editor) {
    m_editor = editor;
    // Two versions are kept: a time cell holding "  08:30:00" is put back with its blanks but
    // compared as "08:30:00".
    m_strCellText = GetItemText(row, col);
    m_strOldCellText = ComparedText(editor, m_strCellText);
    m_pModel->SetCellData(row, col, CGridCellDelegate::kEditorRole, static_cast<int>(editor));
    if (IsPicker(editor))
        m_pModel->SetCellData(row, col, CGridCellDelegate::kStartRole,
                              PickerStart(editor, m_strOldCellText));
}

// Gives the new text, or nothing if the edit left the cell as it was. A picker closed untouched
// over "  08:30:00" has written "08:30:00"; that equals the compared text, so the padded one
// returns to the cell.
std::optional<QString> CGridCtrl::ChangedText(int row, int col) {
    const QString text = ComparedText(m_editor, GetItemText(row, col));
    if (text == m_strOldCellText) {
        // A picker writes its text without the blanks that pad it in the cell.
        SetItemText(row, col, m_strCellText);
        return std::nullopt;
    }
    return text;
}

void CGridCtrl::FinishEdit(int row, int col, const std::string& modelText,
                           kerfan::EditRefusal refusal, const kerfan::CellEdit& edit) {
    // Read before the model's text replaces it, to be offered again after a refusal.
    const QString typed = GetItemText(row, col);
    // The cell shows the model's text whether the edit was accepted or refused.
    SetItemText(row, col, QString::fromStdString(modelText));
    if (refusal == kerfan::EditRefusal::None)
        return;
    // Set before the signal and the new edit, so that closeEditor stays on the cell and EndEdit
    // returns false.
    m_bRefused = true;
    emit editRefused(QString::fromStdString(
        kerfan::RefusalMessage(refusal, GetItemText(1, col).toStdString(), edit)));
    // After a loss of focus the user is already elsewhere and is not pulled back. Otherwise the
    // cell opens again through beginEdit, which starts from the restored text. The class name is
    // needed because the parameter edit hides the method.
    if (m_bFocusLeft || !CGridCtrl::edit(model()->index(row, col), AllEditTriggers, nullptr))
        return;
    QWidget* editor = indexWidget(model()->index(row, col));
    auto* line = qobject_cast<QLineEdit*>(editor);
    // The drop-down's text sits in its inner line edit. A picker has neither, so it keeps the
    // value it starts with.
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        line = combo->lineEdit();
    if (line) {
        line->setText(typed);
        // Selected whole, so the next key replaces the refused text.
        line->selectAll();
    }
}
