// Thumbnail mode: all points of the current component in a grid; a click on a picture selects it.
#include "KerfanView.h"

#include "document/KerfanDoc.h"
#include "geometry/Zoom.h"
#include "render/OverlayColours.h"
#include "render/QtGeometry.h"
#include "render/ThumbnailPainter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

using namespace kerfan;

void CKerfanView::DrawThumbnailGrid(QPainter& painter) {
    painter.fillRect(viewport()->rect(), Qt::white);
    painter.setPen(QColor(kOverlayTextColour));
    DrawThumbnails(painter, m_thumbnails, *m_doc.CurrentComponent(), m_doc.CurPoint(),
                   m_selBackImage, m_cache, ToGRect(viewport()->rect()),
                   &m_doc.WidthSettings().limits, m_adjustment);
}

int CKerfanView::ThumbnailHit(QPoint pt) {
    const IMAGEINFO* point = ShownPoint();
    if (m_thumbnails.cells.empty() || !point)
        return -1;
    const int hit = ThumbnailHitTest(ToGPoint(pt), ToGRect(m_rcPicture), PictureSize(*point),
                                     ThumbnailColumns(m_nThumbZoom),
                                     static_cast<int>(m_thumbnails.cells.size()));
    if (hit >= 0)
        m_doc.SelectPoint(hit);
    return hit;
}

void CKerfanView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (m_nViewMode == VIEW_THUMBNAILS && event->button() == Qt::LeftButton &&
        ThumbnailHit(event->position().toPoint()) >= 0)
        OnViewSingle();
}

void CKerfanView::ScrollCurrentThumbnailIntoView() {
    const int n = m_doc.CurPoint();
    if (m_nViewMode != VIEW_THUMBNAILS || n < 0 || n >= static_cast<int>(m_thumbnails.cells.size()))
        return;
    const GRect& cell = m_thumbnails.cells[static_cast<std::size_t>(n)];
    const int height = viewport()->height();
    int dy = 0;
    if (cell.top < 0)
        dy = cell.top;
    else if (cell.bottom > height)
        dy = std::min(cell.bottom - height, cell.top); // a row taller than the window: its top
    if (dy != 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + dy);
}
