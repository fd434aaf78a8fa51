/*
 * Places the check box and the tree by hand on each resize and paints the frame in the pixels left
 * beside the tree.
 */
#include "ClassViewPane.h"

#include "ViewTree.h"

#include <QCheckBox>
#include <QPainter>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kTopStrip = 35;
constexpr int kCheckAllHeight = 25;

} // namespace

CClassViewPane::CClassViewPane(QWidget* parent)
    : QWidget(parent), m_wndTree(new CViewTree(this)),
      m_wndCheckAll(new QCheckBox(u"全选"_s, this)) {}

void CClassViewPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_wndCheckAll->setGeometry(0, 0, width() / 3, kCheckAllHeight);
    m_wndTree->setGeometry(1, kTopStrip, std::max(width() - 2, 0),
                           std::max(height() - kTopStrip, 0));
}

void CClassViewPane::paintEvent(QPaintEvent*) {
    // The tree draws no frame of its own.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // In a pane 180 wide the tree covers x 1 to 178, and the one-pixel pen draws the sides at 0
    // and 179.
    painter.drawRect(m_wndTree->geometry().adjusted(-1, -1, 0, 0));
}
