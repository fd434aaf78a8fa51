#pragma once

#include <QPersistentModelIndex>
#include <QTreeWidget>

// The control panel's component tree. A left click on an item's check box is handled here
// rather than by the item delegate, so that the state before the click is known and the
// panel can apply its check rules to the item's relatives.
class CViewTree : public QTreeWidget {
    Q_OBJECT

public:
    explicit CViewTree(QWidget* parent = nullptr);

    // Where the item's check box is drawn, in viewport coordinates; empty when not shown.
    QRect CheckIndicatorRect(QTreeWidgetItem* item) const;

signals:
    // A completed click on the check box of item, which has already been toggled;
    // bWasChecked is its state before the click.
    void checkClicked(QTreeWidgetItem* item, bool bWasChecked);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QTreeWidgetItem* CheckIndicatorAt(const QPoint& pos) const;
    bool PressCheck(QMouseEvent* event);

    // The check box under a left press that has not been released yet.
    QPersistentModelIndex m_pressedCheck;
    bool m_bPressedChecked = false;
};
