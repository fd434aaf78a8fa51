// The drawing pass: the single picture or the thumbnails as laid out, painted straight onto the
// viewport.
#include "KerfanView.h"

#include "document/KerfanDoc.h"
#include "render/QtGeometry.h"
#include "render/SinglePicturePainter.h"
#include "render/WidthClassColour.h"
#include "table/PointTable.h"

#include <QPainter>

using namespace kerfan;

void CKerfanView::SetWidthLimits(const WidthLimits& limits) {
    m_widthLimits = limits;
    viewport()->update();
}

void CKerfanView::SetPictureAdjustment(const PictureAdjustment& adjustment) {
    m_adjustment = adjustment;
    viewport()->update();
}

QImage CKerfanView::ShownPicture(const IMAGEINFO& point) {
    return m_adjustedPicture.Get(m_cache.Picture(point.pPicture), m_adjustment);
}

void CKerfanView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(viewport());
    const IMAGEINFO* point = ShownPoint();
    if (m_nViewMode == VIEW_TABLE || !point) {
        painter.fillRect(viewport()->rect(), Qt::white);
    } else if (m_nViewMode == VIEW_SINGLE) {
        DrawSingle(painter, *point);
        DrawPlacementAids(painter, *point);
    } else {
        DrawThumbnailGrid(painter);
    }
}

void CKerfanView::DrawSingle(QPainter& painter, const IMAGEINFO& point) {
    const COMPOTENT& component = *m_doc.CurrentComponent();
    SinglePictureContent content;
    content.point = &point;
    content.fScale = component.fScale;
    content.nZoom = m_nZoom;
    content.client = ToGRect(viewport()->rect());
    if (point.HasWidth()) {
        content.picture = ShownPicture(point);
        content.fault = m_cache.Fault(point.pPicture);
    }
    content.dWidthMm = m_drag && m_drag->bMoved
                           ? DragWidth(point)
                           : MarkWidthMillimetres({point.nX1, point.nY1}, {point.nX2, point.nY2},
                                                  component.fScale);
    // The width being dragged is judged as it is shown.
    content.widthColour =
        WidthTextColour(m_widthLimits, HasWidthClass(component, point)
                                           ? WidthClassOf(m_widthLimits, content.dWidthMm)
                                           : kNoWidthClass);
    DrawSinglePicture(painter, m_frame, content);
    DrawSuggestion(painter, point);
}
