#pragma once

#include <QStyledItemDelegate>

// The grid's in-place editors: a line edit, or for a cell prepared so, the test-type drop-down
// (which also takes typed text) or a date or time picker starting where the cell says. A
// committed picker writes back the date or time it shows.
class CGridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // Item data roles of a cell prepared for an edit.
    static constexpr int kEditorRole = Qt::UserRole + 1; // a kerfan::CellEditor
    static constexpr int kStartRole = Qt::UserRole + 2;  // QDateTime where a picker starts

    // Texts as the pickers write them, in the form of the measurement files.
    static constexpr const char* kDateFormat = "yyyy-MM-dd";
    static constexpr const char* kTimeFormat = "HH:mm:ss";

    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

protected:
    // In a picker Tab and Shift+Tab step through its fields; past the last they leave the cell.
    bool eventFilter(QObject* object, QEvent* event) override;
};
