// Thumbnail mode: all points of the current component in a grid; a click on a picture selects it.
#include "KerfanView.h"

#include "geometry/PictureLayout.h"
#include "geometry/Zoom.h"
#include "model/KerfanDoc.h"
#include "render/OverlayColours.h"
#include "render/ThumbnailPainter.h"
#include "table/PointTable.h"

#include <QPainter>

#include <algorithm>

using namespace kerfan;

namespace {

GSize ReferenceSize(PictureCache& cache, const IMAGEINFO& point) {
    if (!point.HasWidth())
        return LayoutSize({});
    cache.Picture(point.pPicture); // bad bytes report no size only once tried
    return LayoutSize(cache.Size(point.pPicture));
}

} // namespace

void CKerfanView::DrawThumbnailGrid(QPainter& painter) {
    painter.fillRect(viewport()->rect(), Qt::white);
    const COMPOTENT& component = *m_doc.m_arrComponents[m_doc.m_nCurComp];
    const GSize reference = ReferenceSize(m_cache, *ShownPoint());
    const int columns = ThumbnailColumns(m_nThumbZoom);

    // The grid stays where it lies: at the top after a fresh start, where scrolling moved it
    // after that. A grid that came out shorter (a wider window, another reference picture) is
    // moved down so that no white shows below it while it is scrolled.
    GPoint origin{m_rcPicture.left(), m_rcPicture.top()};
    const int count = static_cast<int>(component.arrPoints.size());
    ThumbnailGrid grid = LayoutThumbnails(viewport()->width(), reference, columns, count, origin);
    const int gap = viewport()->height() - grid.bounds.bottom;
    if (origin.y < 0 && gap > 0) {
        origin.y = std::min(0, origin.y + gap);
        grid = LayoutThumbnails(viewport()->width(), reference, columns, count, origin);
    }
    m_rcPicture =
        QRect(grid.bounds.left, grid.bounds.top, grid.bounds.Width(), grid.bounds.Height());
    m_nScrollStep = 0;
    m_nThumbCount = static_cast<int>(grid.cells.size());

    painter.setPen(QColor(kOverlayTextColour));
    const QRect visible = viewport()->rect();
    DrawThumbnails(painter, grid, component, m_doc.m_nCurPoint, m_pSelBackImage, m_cache,
                   {visible.left(), visible.top(), visible.right() + 1, visible.bottom() + 1});
    FitScrollBarsToPicture();
}

void CKerfanView::ThumbnailHit(QPoint pt) {
    if (m_nThumbCount <= 0 || !ShownPoint())
        return;
    const GRect bounds{m_rcPicture.left(), m_rcPicture.top(),
                       m_rcPicture.left() + m_rcPicture.width(),
                       m_rcPicture.top() + m_rcPicture.height()};
    const int hit =
        ThumbnailHitTest({pt.x(), pt.y()}, bounds, ReferenceSize(m_cache, *ShownPoint()),
                         ThumbnailColumns(m_nThumbZoom), m_nThumbCount);
    if (hit < 0)
        return;
    m_doc.m_nCurPoint = hit;
    SyncTreeSelection(hit, m_doc.m_nCurComp);
    m_pPointGrid->SetFocusPoint(hit);
    RedrawNow();
    emit stateChanged();
}
