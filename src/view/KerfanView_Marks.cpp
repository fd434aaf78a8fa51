// Mouse work on the single picture: dragging the caliper marks and panning a large picture.
#include "KerfanView.h"

#include "document/KerfanDoc.h"
#include "render/QtGeometry.h"

#include <QMouseEvent>
#include <QScrollBar>

using namespace kerfan;

namespace {

GPoint StoredMark(const IMAGEINFO& point, CaliperMark mark) {
    return mark == CaliperMark::First ? GPoint{point.nX1, point.nY1} : GPoint{point.nX2, point.nY2};
}

CaliperMark OtherMark(CaliperMark mark) {
    return mark == CaliperMark::First ? CaliperMark::Second : CaliperMark::First;
}

} // namespace

std::optional<CaliperMark> CKerfanView::DraggedMark() const {
    if (!m_drag)
        return std::nullopt;
    return m_drag->mark;
}

void CKerfanView::RestartDragAtPoint() {
    const IMAGEINFO* point = ShownPoint();
    if (!m_drag || !point) {
        m_drag.reset();
        return;
    }
    m_drag =
        StartMarkDrag(m_drag->mark, StoredMark(*point, m_drag->mark), PictureSize(*point), m_nZoom);
}

void CKerfanView::mousePressEvent(QMouseEvent* event) {
    const QPoint pt = event->position().toPoint();
    EndNudgeBurst();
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
    const std::optional<CaliperMark> grabbed =
        point->HasWidth() ? GrabMark(ToGPoint(pt), m_frame.marks.mark1, m_frame.marks.mark2)
                          : std::nullopt;
    if (grabbed) {
        m_drag =
            StartMarkDrag(*grabbed, StoredMark(*point, *grabbed), PictureSize(*point), m_nZoom);
        m_ptDragLast = pt;
        return;
    }
    const QRect visible = viewport()->rect().intersected(m_rcPicture);
    if (visible.contains(pt) && visible != m_rcPicture)
        m_ptPanLast = pt;
}

void CKerfanView::mouseMoveEvent(QMouseEvent* event) {
    m_ptPointer = event->position().toPoint();
    if (m_bMagnifierKey)
        viewport()->update();
    // Another button or a modifier held with the left button moves nothing.
    if (event->buttons() != Qt::LeftButton || event->modifiers() != Qt::NoModifier)
        return;
    const QPoint pt = event->position().toPoint();
    const IMAGEINFO* point = ShownPoint();
    if (m_drag && point) {
        MoveMarkDrag(*m_drag, ToGPoint(pt - m_ptDragLast), PictureSize(*point));
        m_ptDragLast = pt;
        LayOut();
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
    LayOut();
}

void CKerfanView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // Qt delivers the release to the view that saw the press, wherever the pointer is, so a drag
    // always ends here. The commit comes while the drag still holds: the layout that follows
    // it keeps the picture where the user put it.
    if (m_drag && m_drag->bMoved)
        CommitMarkMove(*m_drag, m_doc.CurComp(), m_doc.CurPoint());
    m_drag.reset();
    m_ptPanLast = QPoint(-1, -1);
    m_ptDragLast = QPoint(-1, -1);
}

void CKerfanView::CommitMarkMove(const MarkDrag& drag, int nComp, int nPoint) {
    if (m_doc.Point(nComp, nPoint))
        m_doc.MoveMark(nComp, nPoint, drag.mark, DraggedMarkPosition(drag));
}

double CKerfanView::DragWidth(const IMAGEINFO& point) const {
    return MarkWidthMillimetres(DraggedMarkPosition(*m_drag),
                                StoredMark(point, OtherMark(m_drag->mark)),
                                m_doc.CurrentComponent()->fScale);
}
