// The drawing pass: the single picture or the thumbnails, painted straight onto the viewport.
#include "KerfanView.h"

#include "document/KerfanDoc.h"
#include "geometry/MarkDrag.h"
#include "geometry/PictureLayout.h"
#include "render/QtGeometry.h"
#include "render/SinglePicturePainter.h"
#include "render/WidthClassColour.h"
#include "table/PointTable.h"

#include <QPainter>

using namespace kerfan;

const IMAGEINFO* CKerfanView::ShownPoint() const {
    const int count = CurrentPointCount();
    if (count == 0)
        return nullptr;
    return m_doc.Point(m_doc.CurComp(), std::clamp(m_doc.CurPoint(), 0, count - 1));
}

void CKerfanView::RedrawNow() {
    if (m_bPainting)
        viewport()->update();
    else
        viewport()->repaint();
}

void CKerfanView::SetWidthLimits(const WidthLimits& limits) {
    m_widthLimits = limits;
    m_pPointGrid->SetWidthLimits(limits);
    RedrawNow();
}

void CKerfanView::paintEvent(QPaintEvent* /*event*/) {
    m_bPainting = true;
    QPainter painter(viewport());
    if (m_nViewMode == VIEW_TABLE || !ShownPoint()) {
        painter.fillRect(viewport()->rect(), Qt::white);
        if (m_nViewMode != VIEW_TABLE) { // nothing to scroll: no bars left from an earlier point
            m_rcPicture = QRect();
            FitScrollBarsToPicture();
        }
    } else if (m_nViewMode == VIEW_SINGLE)
        DrawSingle(painter);
    else
        DrawThumbnailGrid(painter);
    m_bPainting = false;
}

void CKerfanView::DrawSingle(QPainter& painter) {
    const IMAGEINFO& point = *ShownPoint();
    const COMPOTENT& component = *m_doc.CurrentComponent();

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
    m_nScrollStep = SCROLL_NONE;
    FitScrollBarsToPicture();

    content.dWidthMm = m_dragMark && m_bMarksMoved
                           ? DragWidth()
                           : MarkWidthMillimetres({point.nX1, point.nY1}, {point.nX2, point.nY2},
                                                  component.fScale);
    // The width being dragged is judged as it is shown.
    content.widthColour =
        WidthTextColour(m_widthLimits, HasWidthClass(component, point)
                                           ? WidthClassOf(m_widthLimits, content.dWidthMm)
                                           : kNoWidthClass);
    DrawSinglePicture(painter, m_frame, content);
}
