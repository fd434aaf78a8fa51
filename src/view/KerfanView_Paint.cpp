// The drawing pass: the single picture or the thumbnails, painted straight onto the viewport.
#include "KerfanView.h"

#include "geometry/MarkDrag.h"
#include "geometry/PictureLayout.h"
#include "model/KerfanDoc.h"
#include "render/SinglePicturePainter.h"
#include "table/PointTable.h"

#include <QPainter>
#include <QScrollBar>

using namespace kerfan;

namespace {

GRect ToGRect(const QRect& r) {
    return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
}

QRect ToQRect(const GRect& r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

} // namespace

const IMAGEINFO* CKerfanView::ShownPoint() const {
    const int count = CurrentPointCount();
    if (count == 0)
        return nullptr;
    const int index = std::clamp(m_doc.m_nCurPoint, 0, count - 1);
    return m_doc.m_arrComponents[m_doc.m_nCurComp]->arrPoints[index].get();
}

void CKerfanView::RedrawNow() {
    // Without a point to show, the table mode shows the bare headings.
    if (m_nViewMode == VIEW_TABLE && CurrentPointCount() == 0)
        m_pPointGrid->DeleteNonFixedRows();
    if (m_bPainting)
        viewport()->update();
    else
        viewport()->repaint();
}

void CKerfanView::paintEvent(QPaintEvent* /*event*/) {
    m_bPainting = true;
    QPainter painter(viewport());
    if (m_nViewMode == VIEW_TABLE || !ShownPoint())
        painter.fillRect(viewport()->rect(), Qt::white);
    else if (m_nViewMode == VIEW_SINGLE)
        DrawSingle(painter);
    else
        DrawThumbnailGrid(painter);
    m_bPainting = false;
}

void CKerfanView::DrawSingle(QPainter& painter) {
    const IMAGEINFO& point = *ShownPoint();
    const COMPOTENT& component = *m_doc.m_arrComponents[m_doc.m_nCurComp];

    SinglePictureContent content;
    content.point = &point;
    content.fScale = component.fScale;
    content.nZoom = m_nZoom;
    content.client = ToGRect(viewport()->rect());
    if (point.HasWidth())
        content.picture = m_cache.Picture(point.pPicture); // before Size: bad bytes have none

    PictureFrameInput input;
    input.client = content.client;
    input.picture = LayoutSize(point.HasWidth() ? m_cache.Size(point.pPicture) : GSize{});
    input.nZoom = m_nZoom;
    input.nScrollStep = m_nScrollStep;
    input.bDragging = m_ptDragLast.x() != -1;
    input.bPlaceMarks = !m_bMarksPlaced;
    input.mark1 = {point.nX1, point.nY1};
    input.mark2 = {point.nX2, point.nY2};
    m_frame.rcPicture = ToGRect(m_rcPicture);
    LayOutPictureFrame(m_frame, input);
    m_rcPicture = ToQRect(m_frame.rcPicture);
    m_bMarksPlaced = true;
    m_nScrollStep = 0;
    ApplyScrollSizes(true);

    content.dWidthMm = m_nDragMark != 0 && m_bMarksMoved
                           ? DragWidth()
                           : MarkWidthMillimetres({point.nX1, point.nY1}, {point.nX2, point.nY2},
                                                  component.fScale);
    DrawSinglePicture(painter, m_frame, content);
}

void CKerfanView::ApplyScrollSizes(bool bCentre) {
    if (m_rcPicture.size() == m_sizeScrollCache)
        return;
    SetScrollSizes(m_rcPicture.size());
    m_nLastHScrollPos = -1;
    m_nLastVScrollPos = -1;
    // The follow rule only records the positions here: the layout already centred the picture.
    const int h = bCentre ? CentredScrollPosition(m_rcPicture.width(), viewport()->width()) : 0;
    horizontalScrollBar()->setValue(h);
    FollowHorizontalScroll();
    const int v = bCentre ? CentredScrollPosition(m_rcPicture.height(), viewport()->height()) : 0;
    verticalScrollBar()->setValue(v);
    FollowVerticalScroll();
    m_sizeScrollCache = m_rcPicture.size();
}
