/*
 * Paints two stacked rows where a plain header has one. The base paintEvent calls paintSection for
 * the sections to be drawn, which fills the lower band with the text of model row 1; the title
 * from cell (0, 0) is then painted across the upper band. Texts are read from the model at each
 * paint, and the two stored heights set both the size hint and where the bands lie.
 */
#include "GridHeader.h"

#include <QPainter>
#include <QStyleOptionHeader>

CGridHeader::CGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionsMovable(false);
    setStretchLastSection(false);
    // Without this the style's own minimum would widen a column that is given a very small width.
    setMinimumSectionSize(0);
    // Widths are the program's, never the user's: no column can be dragged open or shut.
    setSectionResizeMode(QHeaderView::Fixed);
}

// The row indexes a two-element array unchecked, so it must be 0 or 1. A new height changes the
// size hint, and for row 0 also the top of the headings, hence both updates.
void CGridHeader::SetRowHeight(int row, int height) {
    m_nRowHeights[row] = height;
    updateGeometry();
    viewport()->update();
}

int CGridHeader::RowHeight(int row) const {
    return m_nRowHeights[row];
}

QSize CGridHeader::sizeHint() const {
    return {QHeaderView::sizeHint().width(), m_nRowHeights[0] + m_nRowHeights[1]};
}

void CGridHeader::paintEvent(QPaintEvent* event) {
    QHeaderView::paintEvent(event);
    if (!model() || count() == 0)
        return;
    QPainter painter(viewport());
    // The left edge goes negative when the columns are scrolled sideways, so the title stays
    // centred over all columns, not over the visible part.
    const QRect title(sectionViewportPosition(0), 0, length(), m_nRowHeights[0]);
    PaintCell(&painter, title, model()->index(0, 0).data().toString(),
              QStyleOptionHeader::OnlyOneSection);
}

void CGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    const QRect heading(rect.left(), m_nRowHeights[0], rect.width(), m_nRowHeights[1]);
    const int visual = visualIndex(logicalIndex);
    QStyleOptionHeader::SectionPosition position = QStyleOptionHeader::Middle;
    if (count() == 1)
        position = QStyleOptionHeader::OnlyOneSection;
    else if (visual == 0)
        position = QStyleOptionHeader::Beginning;
    else if (visual == count() - 1)
        position = QStyleOptionHeader::End;
    PaintCell(painter, heading, model()->index(1, logicalIndex).data().toString(), position);
}

void CGridHeader::PaintCell(QPainter* painter, const QRect& rect, const QString& text,
                            QStyleOptionHeader::SectionPosition position) const {
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.position = position;
    option.textAlignment = Qt::AlignCenter;
    // The margin counts once for each side: with a style margin of 4, a 100 pixel cell leaves 92
    // for the text before it is cut.
    const int margin = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, &option, this);
    option.text = fontMetrics().elidedText(text, Qt::ElideRight, rect.width() - margin);
    // The painter is shared by the sections of one paint, so the clip must not outlast this cell.
    painter->save();
    painter->setClipRect(rect);
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
}
