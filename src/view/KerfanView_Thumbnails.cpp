// Thumbnail mode: all points of the current component in a grid; a click on a picture selects it.
#include "KerfanView.h"

#include "document/KerfanDoc.h"
#include "geometry/Zoom.h"
#include "render/OverlayColours.h"
#include "render/QtGeometry.h"
#include "render/ThumbnailPainter.h"

#include <QPainter>

using namespace kerfan;

void CKerfanView::DrawThumbnailGrid(QPainter& painter) {
    painter.fillRect(viewport()->rect(), Qt::white);
    painter.setPen(QColor(kOverlayTextColour));
    DrawThumbnails(painter, m_thumbnails, *m_doc.CurrentComponent(), m_doc.CurPoint(),
                   m_pSelBackImage, m_cache, ToGRect(viewport()->rect()), &m_widthLimits);
}

void CKerfanView::ThumbnailHit(QPoint pt) {
    const IMAGEINFO* point = ShownPoint();
    if (m_thumbnails.cells.empty() || !point)
        return;
    const int hit = ThumbnailHitTest(ToGPoint(pt), ToGRect(m_rcPicture), PictureSize(*point),
                                     ThumbnailColumns(m_nThumbZoom),
                                     static_cast<int>(m_thumbnails.cells.size()));
    if (hit >= 0)
        m_doc.SelectPoint(hit);
}
