#include "ViewTree.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionViewItem>

CViewTree::CViewTree(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setIconSize(QSize(16, 16));
    setFrameShape(QFrame::NoFrame);
}

QRect CViewTree::CheckIndicatorRect(QTreeWidgetItem* item) const {
    const QModelIndex index = indexFromItem(item);
    if (!index.isValid() || !index.data(Qt::CheckStateRole).isValid()) {
        return {};
    }
    // The same geometry the delegate uses: the check box sits at the item's leading edge and
    // its place does not depend on the picture or the text.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    if (option.rect.isEmpty()) {
        return {};
    }
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, this);
}

QTreeWidgetItem* CViewTree::CheckIndicatorAt(const QPoint& pos) const {
    QTreeWidgetItem* item = itemAt(pos);
    return item && CheckIndicatorRect(item).contains(pos) ? item : nullptr;
}

bool CViewTree::PressCheck(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return false;
    }
    QTreeWidgetItem* item = CheckIndicatorAt(event->position().toPoint());
    if (!item) {
        return false;
    }
    // A click on a check box neither selects the item nor starts a drag.
    m_pressedCheck = indexFromItem(item);
    m_bPressedChecked = item->checkState(0) == Qt::Checked;
    setFocus(Qt::MouseFocusReason);
    event->accept();
    return true;
}

void CViewTree::mousePressEvent(QMouseEvent* event) {
    // A right click selects once, through the context menu event, so that it takes the path of
    // a left click instead of selecting twice.
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    if (!PressCheck(event)) {
        QTreeWidget::mousePressEvent(event);
    }
}

void CViewTree::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second click of a double click toggles the box again, like a single click.
    if (!PressCheck(event)) {
        QTreeWidget::mouseDoubleClickEvent(event);
    }
}

void CViewTree::mouseMoveEvent(QMouseEvent* event) {
    if (m_pressedCheck.isValid()) {
        event->accept();
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void CViewTree::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_pressedCheck.isValid()) {
        QTreeWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    if (event->button() != Qt::LeftButton) {
        return;
    }
    QTreeWidgetItem* item = itemFromIndex(m_pressedCheck);
    m_pressedCheck = QPersistentModelIndex();
    // Released off the box it was pressed on: no click.
    if (!item || CheckIndicatorAt(event->position().toPoint()) != item) {
        return;
    }
    {
        // Reported once, through checkClicked, so that the panel notifies after its rules.
        const QSignalBlocker blocker(this);
        item->setCheckState(0, m_bPressedChecked ? Qt::Unchecked : Qt::Checked);
    }
    emit checkClicked(item, m_bPressedChecked);
}

void CViewTree::contextMenuEvent(QContextMenuEvent* event) {
    // A right click selects the item under the mouse; there is no menu.
    event->accept();
    if (event->reason() == QContextMenuEvent::Keyboard) {
        return;
    }
    if (QTreeWidgetItem* item = itemAt(event->pos())) {
        setCurrentItem(item);
    }
    setFocus(Qt::MouseFocusReason);
}
