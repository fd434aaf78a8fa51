// The layout step: where the single picture or the thumbnail grid lies, the marks and the scroll
// ranges, for what the view shows now. Painting draws what it laid out.
#include "KerfanView.h"

#include "document/KerfanDoc.h"
#include "geometry/PictureLayout.h"
#include "geometry/Zoom.h"
#include "render/QtGeometry.h"

#include <algorithm>

using namespace kerfan;

const IMAGEINFO* CKerfanView::ShownPoint() const {
    const int count = CurrentPointCount();
    if (count == 0)
        return nullptr;
    return m_doc.Point(m_doc.CurComp(), std::clamp(m_doc.CurPoint(), 0, count - 1));
}

GSize CKerfanView::PictureSize(const IMAGEINFO& point) {
    if (!point.HasWidth())
        return LayoutSize({});
    m_cache.Picture(point.pPicture); // bad bytes report no size only once tried
    return LayoutSize(m_cache.Size(point.pPicture));
}

void CKerfanView::LayOut() {
    const IMAGEINFO* point = ShownPoint();
    m_thumbnails = {};
    if (m_nViewMode == VIEW_TABLE || !point) {
        // Nothing to scroll: no bars left from an earlier point or under the table.
        m_rcPicture = QRect();
        FitScrollBarsToPicture();
    } else if (m_nViewMode == VIEW_SINGLE) {
        LayOutSingle(*point);
    } else {
        LayOutThumbnails(*point);
    }
    viewport()->update();
}

void CKerfanView::LayOutSingle(const IMAGEINFO& point) {
    PictureFrameInput input;
    input.client = ToGRect(viewport()->rect());
    input.picture = PictureSize(point);
    input.nZoom = m_nZoom;
    input.nScrollStep = m_nScrollStep;
    input.bDragging = m_drag.has_value();
    input.mark1 = {point.nX1, point.nY1};
    input.mark2 = {point.nX2, point.nY2};
    if (m_drag && m_drag->bMoved)
        (m_drag->mark == CaliperMark::First ? input.mark1 : input.mark2) =
            DraggedMarkPosition(*m_drag);
    m_frame.rcPicture = ToGRect(m_rcPicture);
    LayOutPictureFrame(m_frame, input);
    m_rcPicture = ToQRect(m_frame.rcPicture);
    m_nScrollStep = SCROLL_NONE;
    FitScrollBarsToPicture();
}

void CKerfanView::LayOutThumbnails(const IMAGEINFO& point) {
    const GSize reference = PictureSize(point);
    const int columns = ThumbnailColumns(m_nThumbZoom);
    // The grid stays where it lies: at the top after a fresh start, where scrolling moved it
    // after that. A grid that came out shorter (a wider window, another reference picture) is
    // moved down so that no white shows below it while it is scrolled.
    GPoint origin{m_rcPicture.left(), m_rcPicture.top()};
    const int count = CurrentPointCount();
    m_thumbnails = LayoutThumbnails(viewport()->width(), reference, columns, count, origin);
    const int gap = viewport()->height() - m_thumbnails.bounds.bottom;
    if (origin.y < 0 && gap > 0) {
        origin.y = std::min(0, origin.y + gap);
        m_thumbnails = LayoutThumbnails(viewport()->width(), reference, columns, count, origin);
    }
    m_rcPicture = ToQRect(m_thumbnails.bounds);
    m_nScrollStep = SCROLL_NONE;
    FitScrollBarsToPicture();
}
