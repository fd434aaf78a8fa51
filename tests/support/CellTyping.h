#pragma once

#include "table/GridCtrl.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace kerfan::test {

// The in-place editor open in a cell, or null.
inline QWidget* CellEditor(const CGridCtrl& grid, int row, int col) {
    return grid.indexWidget(grid.model()->index(row, col));
}

// Opens the editor of a cell as a double-click does; hidden columns are opened directly.
inline QWidget* OpenCell(CGridCtrl& grid, int row, int col) {
    const QModelIndex index = grid.model()->index(row, col);
    if (grid.isColumnHidden(col))
        static_cast<QAbstractItemView&>(grid).edit(index);
    else
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
    return CellEditor(grid, row, col);
}

// Enters a text as the keyboard does; Chinese comes, as from an input method, committed whole.
inline void EnterText(QWidget* editor, const QString& text) {
    QInputMethodEvent input;
    input.setCommitString(text);
    QCoreApplication::sendEvent(editor, &input);
}

// The text field of a text editor or a drop-down; null for none.
inline QLineEdit* TextField(QWidget* editor) {
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(editor);
}

// Types a text over the cell's, in its text editor or its drop-down, and confirms it with Enter.
// A refused text opens again, selected for correction; here it is then given up with Escape.
inline void TypeInCell(CGridCtrl& grid, int row, int col, const QString& text) {
    QWidget* editor = OpenCell(grid, row, col);
    QLineEdit* line = TextField(editor);
    QVERIFY(line);
    line->selectAll();
    EnterText(line, text);
    const QPointer<QWidget> typedIn(editor);
    QTest::keyClick(line, Qt::Key_Return);
    QTRY_VERIFY(!typedIn);
    if (QLineEdit* again = TextField(CellEditor(grid, row, col))) {
        QCOMPARE(again->text(), text);
        QCOMPARE(again->selectedText(), text);
        QTest::keyClick(again, Qt::Key_Escape);
        QTRY_VERIFY(!CellEditor(grid, row, col));
    }
}

} // namespace kerfan::test
