// Thumbnail mode: all points of the current component in a grid; a click on a picture selects it.
#include "KerfanView.h"

#include "document/KerfanDoc.h"
#include "geometry/PictureLayout.h"
#include "geometry/Zoom.h"
#include "render/OverlayColours.h"
#include "render/QtGeometry.h"
#include "render/ThumbnailPainter.h"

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
    const COMPOTENT& component = *m_doc.CurrentComponent();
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
    m_rcPicture = ToQRect(grid.bounds);
    m_nScrollStep = SCROLL_NONE;
    m_nThumbCount = static_cast<int>(grid.cells.size());

    painter.setPen(QColor(kOverlayTextColour));
    const QRect visible = viewport()->rect();
    DrawThumbnails(painter, grid, component, m_doc.CurPoint(), m_pSelBackImage, m_cache,
                   ToGRect(visible), &m_widthLimits);
    FitScrollBarsToPicture();
}

void CKerfanView::ThumbnailHit(QPoint pt) {
    if (m_nThumbCount <= 0 || !ShownPoint())
        return;
    const int hit =
        ThumbnailHitTest(ToGPoint(pt), ToGRect(m_rcPicture), ReferenceSize(m_cache, *ShownPoint()),
                         ThumbnailColumns(m_nThumbZoom), m_nThumbCount);
    if (hit < 0)
        return;
    m_doc.SelectPoint(hit);
}
