// Mouse work on the single picture: dragging the caliper marks and panning a large picture.
#include "KerfanView.h"

#include "document/KerfanDoc.h"
#include "geometry/MarkDrag.h"
#include "render/QtGeometry.h"

#include <QMouseEvent>
#include <QScrollBar>

using namespace kerfan;

void CKerfanView::mousePressEvent(QMouseEvent* event) {
    const QPoint pt = event->position().toPoint();
    if (viewport()->rect().contains(pt))
        SelectShownPoint();

    if (event->button() == Qt::RightButton) {
        if (m_nViewMode == VIEW_THUMBNAILS)
            ThumbnailHit(pt);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (m_nViewMode == VIEW_THUMBNAILS) {
        ThumbnailHit(pt);
        return;
    }
    const IMAGEINFO* point = ShownPoint();
    if (m_nViewMode != VIEW_SINGLE || !point)
        return;

    // A point without picture shows no marks to grab.
    const int grabbed =
        point->HasWidth() ? GrabMark(ToGPoint(pt), m_frame.marks.mark1, m_frame.marks.mark2) : 0;
    if (grabbed != 0) {
        m_dragMark = grabbed == 1 ? CaliperMark::First : CaliperMark::Second;
        m_ptDragLast = pt;
        return;
    }
    const QRect visible = viewport()->rect().intersected(m_rcPicture);
    const bool nearMark = point->HasWidth() && (InGrabCircle(ToGPoint(pt), m_frame.marks.mark1) ||
                                                InGrabCircle(ToGPoint(pt), m_frame.marks.mark2));
    if (visible.contains(pt) && !nearMark && visible != m_rcPicture)
        m_ptPanLast = pt;
}

void CKerfanView::mouseMoveEvent(QMouseEvent* event) {
    // Another button or a modifier held with the left button moves nothing.
    if (event->buttons() != Qt::LeftButton || event->modifiers() != Qt::NoModifier)
        return;
    const QPoint pt = event->position().toPoint();
    if (m_dragMark) {
        Arrowhead& mark =
            m_dragMark == CaliperMark::First ? m_frame.marks.mark1 : m_frame.marks.mark2;
        mark[0].x += pt.x() - m_ptDragLast.x();
        mark[0].y += pt.y() - m_ptDragLast.y();
        m_ptDragLast = pt;
        m_bMarksMoved = true;
        RedrawNow(); // the layout pass clamps the mark into the picture
    } else if (m_ptPanLast.x() >= 0) {
        PanBy(pt);
    }
}

void CKerfanView::PanBy(QPoint pt) {
    const QRect c = viewport()->rect();
    const int dx = pt.x() - m_ptPanLast.x();
    const int dy = pt.y() - m_ptPanLast.y();
    // Edges as the window system keeps them: right and bottom just outside.
    const int picLeft = m_rcPicture.left();
    const int picRight = m_rcPicture.left() + m_rcPicture.width();
    const int picTop = m_rcPicture.top();
    const int picBottom = m_rcPicture.top() + m_rcPicture.height();
    int sx = 0;
    if (dx > 0 && picLeft < c.left())
        sx = std::min(dx, c.left() - picLeft);
    else if (dx < 0 && c.width() < picRight)
        sx = -std::min(-dx, picRight - c.width());
    int sy = 0;
    if (dy > 0 && picTop < c.top())
        sy = std::min(dy, c.top() - picTop);
    else if (dy < 0 && c.height() < picBottom)
        sy = -std::min(-dy, picBottom - c.height());
    m_ptPanLast = pt;
    if (sx == 0 && sy == 0)
        return;

    // The bars follow the picture; their own follow rule must not move it a second time.
    m_rcPicture.translate(sx, sy);
    if (sx != 0) {
        m_nLastHScrollPos -= sx;
        horizontalScrollBar()->setValue(m_nLastHScrollPos);
        m_nLastHScrollPos = horizontalScrollBar()->value();
    }
    if (sy != 0) {
        m_nLastVScrollPos -= sy;
        verticalScrollBar()->setValue(m_nLastVScrollPos);
        m_nLastVScrollPos = verticalScrollBar()->value();
    }
    m_nScrollStep =
        sx != 0 && sy != 0 ? SCROLL_BOTH : (sx != 0 ? SCROLL_HORIZONTAL : SCROLL_VERTICAL);
    m_bMarksPlaced = false;
    RedrawNow();
}

void CKerfanView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // Qt delivers the release to the view that saw the press, wherever the pointer is, so a drag
    // always ends here. The commit comes first: its redraw, still inside the drag, keeps the
    // picture where the user put it and places the marks from the positions just stored.
    if (m_dragMark && m_bMarksMoved) {
        m_bMarksPlaced = false;
        m_bMarksMoved = false;
        CommitMarkMove(*m_dragMark, m_doc.CurComp(), m_doc.CurPoint());
    }
    m_dragMark.reset();
    m_ptPanLast = QPoint(-1, -1);
    m_ptDragLast = QPoint(-1, -1);
}

void CKerfanView::CommitMarkMove(CaliperMark which, int nComp, int nPoint) {
    const IMAGEINFO* point = m_doc.Point(nComp, nPoint);
    if (!point)
        return;
    m_doc.MoveMark(nComp, nPoint, which, DraggedPicturePosition(*point, which));
}

double CKerfanView::DragWidth() const {
    const IMAGEINFO* point = ShownPoint();
    if (!point || !m_dragMark)
        return 0.0;
    const bool first = m_dragMark == CaliperMark::First;
    const GPoint other = first ? GPoint{point->nX2, point->nY2} : GPoint{point->nX1, point->nY1};
    return MarkWidthMillimetres(DraggedPicturePosition(*point, *m_dragMark), other,
                                m_doc.CurrentComponent()->fScale);
}

GPoint CKerfanView::DraggedPicturePosition(const IMAGEINFO& point, CaliperMark which) const {
    const bool bFirst = which == CaliperMark::First;
    const GPoint movedScreen = bFirst ? m_frame.marks.mark1[0] : m_frame.marks.mark2[0];
    const GPoint otherScreen = bFirst ? m_frame.marks.mark2[0] : m_frame.marks.mark1[0];
    const GPoint other = bFirst ? GPoint{point.nX2, point.nY2} : GPoint{point.nX1, point.nY1};
    return DraggedMarkPosition(movedScreen, otherScreen, other, m_nZoom);
}
