/*
 * Creates, fills and reads back the in-place editor of a grid cell. Which editor a cell gets is
 * read from its editor role on creation; later steps go by the widget's class and consult the role
 * again just to tell a date from a time. The roles must therefore be set before the edit opens and
 * stay as they are until it is committed.
 */
#include "GridCellDelegate.h"

#include "edit/CellRules.h"
#include "model/Compotent.h"
#include "model/TestType.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimeEdit>

#include <algorithm>

namespace {

// A cell without the role yields an invalid variant, which toInt turns into 0, so it gets the
// editor with that value.
kerfan::CellEditor EditorOf(const QModelIndex& index) {
    return static_cast<kerfan::CellEditor>(index.data(CGridCellDelegate::kEditorRole).toInt());
}

// Takes either picker through their common base and hands the same pointer back, so that
// createEditor can return the call directly.
QDateTimeEdit* MakePicker(QDateTimeEdit* picker, const char* format) {
    picker->setDisplayFormat(QString::fromLatin1(format));
    picker->setFrame(false);
    // Without a frame the cell's own text would show through beside the button.
    picker->setAutoFillBackground(true);
    picker->setAlignment(Qt::AlignCenter);
    return picker;
}

} // namespace

QWidget* CGridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    switch (EditorOf(index)) {
    case kerfan::CellEditor::TestType: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        // Otherwise Enter would add the typed text to the drop-down's own list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        for (const kerfan::TestType type :
             {kerfan::TEST_MONITORING, kerfan::TEST_INSPECTION, kerfan::TEST_NO_WIDTH})
            combo->addItem(QString::fromUtf8(kerfan::TestTypeText(type)));
        // Choosing from the list ends the edit, as typing ends with Enter.
        auto* self = const_cast<CGridCellDelegate*>(this);
        // The activated signal reports choices by the user, not the setCurrentIndex call in
        // setEditorData, so filling the editor does not end it. The commit has to precede the
        // close, which gives the editor up.
        connect(combo, &QComboBox::activated, self, [self, combo] {
            emit self->commitData(combo);
            emit self->closeEditor(combo);
        });
        return combo;
    }
    case kerfan::CellEditor::Date: {
        auto* picker = new QDateEdit(parent);
        picker->setCalendarPopup(true);
        return MakePicker(picker, kDateFormat);
    }
    case kerfan::CellEditor::Time:
        return MakePicker(new QTimeEdit(parent), kTimeFormat);
    default: {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Typing happens where the text stands: cells are centred.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setAlignment(Qt::AlignCenter);
        return editor;
    }
    }
}

void CGridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const QString text = index.data().toString();
        // Text that is not in the list gives -1, which deselects. The edit text is set afterwards
        // because changing the index overwrites it.
        combo->setCurrentIndex(combo->findText(text));
        combo->setEditText(text);
    } else if (auto* picker = qobject_cast<QDateTimeEdit*>(editor)) {
        // Taken from the start role and not from the cell's text, which may be empty or hold no
        // readable date or time.
        const QDateTime start = index.data(kStartRole).toDateTime();
        if (EditorOf(index) == kerfan::CellEditor::Date)
            picker->setDate(start.date());
        else
            picker->setTime(start.time());
    } else {
        QStyledItemDelegate::setEditorData(editor, index);
    }
}

void CGridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // The text itself is stored, not an index, so typed text outside the list is kept for the
        // grid to judge.
        model->setData(index, combo->currentText());
    } else if (auto* picker = qobject_cast<QDateTimeEdit*>(editor)) {
        // What the picker shows is taken, also where it started at today because the cell held
        // no date: the edit counts as a change only when this text differs from the cell's.
        const bool bDate = EditorOf(index) == kerfan::CellEditor::Date;
        model->setData(index, bDate ? picker->date().toString(QString::fromLatin1(kDateFormat))
                                    : picker->time().toString(QString::fromLatin1(kTimeFormat)));
    } else {
        QStyledItemDelegate::setModelData(editor, model, index);
    }
}

bool CGridCellDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* picker = qobject_cast<QDateTimeEdit*>(object);
    if (picker && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int step = key == Qt::Key_Tab ? 1 : key == Qt::Key_Backtab ? -1 : 0;
        // A date has three fields, 0 to 2. Tab on field 0 goes to 1; Tab on field 2 gives 3 and
        // Shift+Tab on field 0 gives -1, both out of range, so the base class gets the key and
        // ends the edit with a move to the next or previous cell.
        const int section = picker->currentSectionIndex() + step;
        if (step != 0 && section >= 0 && section < picker->sectionCount()) {
            picker->setCurrentSectionIndex(section);
            // Swallows the key; passed on, it would close the editor as well.
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void CGridCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const {
    // Has to run first: it gives the editor the cell's rectangle, whose width is then the least a
    // picker gets.
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    // A picker wider than its column shows its whole text and button over the next cell.
    if (qobject_cast<QDateTimeEdit*>(editor))
        editor->resize(std::max(editor->width(), editor->sizeHint().width()), editor->height());
}
