// Thumbnail mode: all points of the current component in a grid; a click on a picture selects it.
#include "KerfanView.h"

#include "geometry/PictureLayout.h"
#include "geometry/Zoom.h"
#include "model/KerfanDoc.h"
#include "render/OverlayColours.h"
#include "render/QtGeometry.h"
#include "render/ThumbnailPainter.h"

#include <QPainter>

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

    // Scrolling moved the grid: start from where it lies now instead of the window's corner.
    GPoint origin{0, 0};
    if (m_nScrollStep == 1 || m_nScrollStep == 3)
        origin.x = m_rcPicture.left();
    else if (m_nScrollStep == 2)
        origin.y = m_rcPicture.top();
    const ThumbnailGrid grid =
        LayoutThumbnails(viewport()->width(), reference, columns,
                         static_cast<int>(component.arrPoints.size()), origin);
    if (m_nScrollStep == 0)
        m_rcPicture = ToQRect(grid.bounds);
    m_nThumbCount = static_cast<int>(grid.cells.size());

    painter.setPen(QColor(kOverlayTextColour));
    const QRect visible = viewport()->rect();
    DrawThumbnails(painter, grid, component, m_doc.CurPoint(), m_pSelBackImage, m_cache,
                   ToGRect(visible));
    ApplyScrollSizes(false);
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
