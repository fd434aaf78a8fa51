#pragma once

#include "document/GridColumns.h"
#include "edit/CellRules.h"
#include "edit/EditRefusal.h"
#include "model/TableTexts.h"

#include <QPersistentModelIndex>
#include <QTableView>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

class CGridHeader;
class CGridModel;

// A table with two fixed rows (row 0 a title merged over all columns, row 1 the column headings)
// and one fixed column. Data row i is grid row i + 2. The fixed rows stay in place while the data
// rows scroll. Only the user's own actions notify; programmatic changes never do. The cells'
// texts are set, or read from a row source when drawn (see CGridModel).
class CGridCtrl : public QTableView {
    Q_OBJECT

public:
    static constexpr int kFixedRows = 2;
    static constexpr int kFixedColumns = 1;
    // Grid row of data row i, and back (-1 for a fixed row).
    static constexpr int GridRow(int nIndex) { return nIndex + kFixedRows; }
    static constexpr int DataIndex(int row) { return row >= kFixedRows ? row - kFixedRows : -1; }

    struct CellID {
        int row = -1;
        int col = -1;
        bool IsValid() const { return row >= 0 && col >= 0; }
        bool operator==(const CellID&) const = default;
    };

    explicit CGridCtrl(QWidget* parent = nullptr);

    // Title, headings, widths and the row heights of a table; leaves no data row.
    void InitLayout(const char* szTitle, std::span<const kerfan::GridColumn> columns,
                    int nDefCellHeight);

    int GetRowCount() const;
    void SetRowCount(int nRows); // never below the fixed rows
    int GetColumnCount() const;
    void DeleteNonFixedRows();
    void InsertRows(int row, int count);
    void RemoveRows(int row, int count);

    void SetRowHeight(int row, int height);
    int GetRowHeight(int row) const;
    void SetColumnWidth(int col, int width); // 0 hides the column
    int GetColumnWidth(int col) const;
    void SetDefCellHeight(int height);
    int GetDefCellHeight() const;

    // Cells are centred, single line, cut with an ellipsis.
    void SetItemText(int row, int col, const QString& text);
    QString GetItemText(int row, int col) const;
    // The cells of one row from UTF-8 texts, column by column.
    void SetRowTexts(int row, const std::vector<std::string>& texts);
    // Data rows read from `source` when drawn, with the cells' backgrounds from `background`.
    void SetRowSource(std::function<std::vector<std::string>(int nIndex)> source,
                      std::function<std::optional<QBrush>(int nIndex, int col)> background);
    // Grid rows first up to end show something new.
    void RefreshRows(int first, int end);
    // The tip every data cell of the column shows.
    void SetColumnToolTip(int col, const QString& text);

    // Clamps the cell into the data area and makes it current; returns the previous focus cell.
    // With no data row there is no focus cell.
    CellID SetFocusCell(int row, int col);
    CellID GetFocusCell() const;

    // Whole-row single selection, as the point table has it.
    void SetSingleRowSelection(bool bSingleRow);

    CGridHeader* Header() const { return m_pHeader; }

    // In-place editing. A beginEdit receiver that accepts an edit names the editor the cell
    // opens; a picker starts at the date or time of the cell's text, or today, 00:00:00, when
    // that text holds none. The cell's text, for a picker without its leading blanks, is what
    // the edit's new text is compared with.
    void PrepareEdit(int row, int col, kerfan::CellEditor editor);
    // At the end of an edit: the cell's new text, when it differs from the one it began with;
    // otherwise the cell gets its own text back.
    std::optional<QString> ChangedText(int row, int col);
    // After the document took or refused an edit: the cell shows what the model holds (UTF-8),
    // and a refusal is told with the reason, for the column whose text had to fit `edit`. Unless
    // the user left the cell for another place, a refused edit opens again with the typed text
    // selected, so that it can be put right.
    void FinishEdit(int row, int col, const std::string& modelText, kerfan::EditRefusal refusal,
                    const kerfan::CellEdit& edit);
    // Ends an open edit as Enter would, without moving on: before anything else may change what
    // the tables show. False when the edit was refused and its editor is open again.
    bool EndEdit();

signals:
    // Before an in-place edit of a data cell starts. *refuse starts true: the edit opens only when
    // a receiver accepts it by setting *refuse to false.
    void beginEdit(int row, int col, bool* refuse);
    // After an in-place edit ended, the cell holding its new text (its old one when cancelled).
    void endEdit(int row, int col);
    // The user moves the focus to a cell with the mouse or the keyboard: before and after.
    void selectionChanging(int row, int col);
    void selectionChanged(int row, int col);
    // An edit was refused; the message (caption "裂缝测量") is for the user.
    void editRefused(const QString& message);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyboardSearch(const QString& search) override;

protected slots:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    CellID ClampToData(int row, int col) const;
    // Moves the focus cell as the keys do, telling the receivers before and after.
    void MoveFocusCell(int row, int col);
    // Opens the next (or previous) cell of the data area that accepts an edit, row by row.
    void EditNextCell(int row, int col, bool bForward);

    CGridModel* m_pModel;
    CGridHeader* m_pHeader;
    bool m_bKeyNavigating = false;
    bool m_bKeyMoved = false;
    QPersistentModelIndex m_editCell;
    QString m_strCellText;    // the cell's text when its edit began
    QString m_strOldCellText; // the same as the edit's text is compared with
    // How the open edit ends: by the user leaving the cell, or from EndEdit; a refusal of it.
    bool m_bEnding = false;
    bool m_bFocusLeft = false;
    bool m_bRefused = false;
    kerfan::CellEditor m_editor = kerfan::CellEditor::None;
};
