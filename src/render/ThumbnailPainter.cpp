/*
 * Paints the part of a thumbnail grid that is in view and warms the cache for the part just
 * outside it. One pass over the cells draws each visible point and notes the first and last index
 * met, along with the pixel size of the pictures. That range and size then steer the prefetch,
 * which runs only after the visible thumbnails were requested. The painter's own pen is the
 * default colour, so it is put back after each coloured width.
 */
#include "ThumbnailPainter.h"

#include "AdjustedPicture.h"
#include "ArrowheadPainter.h"
#include "BackedText.h"
#include "PictureCache.h"
#include "RefusedPicturePainter.h"
#include "WidthClassColour.h"

#include "QtGeometry.h"
#include "encoding/TextCodec.h"
#include "geometry/PictureCaptions.h"
#include "geometry/PictureLayout.h"
#include "model/Compotent.h"
#include "model/WidthLimits.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

// Resources of a static library are registered by hand, from the global namespace.
static void InitRenderResources() {
    Q_INIT_RESOURCE(render);
}

namespace kerfan {

namespace {

// Strict comparisons: rectangles that only share an edge do not meet. A cell ending at x = 100 is
// skipped when the visible area starts at 100.
bool Meets(const GRect& a, const GRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void DrawCentred(QPainter& painter, const GRect& rect, const std::string& utf8) {
    DrawBackedText(painter, ToQRect(rect), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                   QString::fromUtf8(utf8));
}

// Asks for the thumbnails next to the visible ones, nearest first, as many as fill three quarters
// of the cache, so scrolling finds them ready without pushing out the visible ones.
void PrefetchAround(const COMPOTENT& component, int first, int last, QSize size,
                    PictureCache& cache) {
    // Four bytes a pixel: 200 x 150 takes 120,000 bytes, so a bound of 48,000,000 gives 36,000,000
    // / 120,000 = 300 thumbnails. The size must not be empty, or this would divide by zero; the
    // caller checks it. Taking the minimum with the point count in 64 bits keeps the cast to int
    // in range.
    const qint64 each = static_cast<qint64>(size.width()) * size.height() * 4;
    const int count = static_cast<int>(component.arrPoints.size());
    int budget = static_cast<int>(std::min<qint64>(cache.ThumbnailBound() * 3 / 4 / each, count));
    // The visible thumbnails count against the budget too; when they use it up, it is zero or
    // negative and the loop does not run.
    budget -= last - first + 1;
    for (int d = 1; budget > 0 && (first - d >= 0 || last + d < count); ++d) {
        // With 10 to 19 visible the order is 20, 9, 21, 8 and so on; once one side runs out, the
        // other takes the rest of the budget.
        for (const int i : {last + d, first - d}) {
            if (i >= 0 && i < count && budget > 0) {
                cache.PrefetchThumbnail(component.arrPoints[static_cast<std::size_t>(i)]->pPicture,
                                        size);
                --budget;
            }
        }
    }
}

} // namespace

QImage LoadSelectionBackImage() {
    InitRenderResources();
    return QImage(QStringLiteral(":/render/bk.png"));
}

void DrawThumbnails(QPainter& painter, const ThumbnailGrid& grid, const COMPOTENT& component,
                    int currentPoint, const QImage& highlight, PictureCache& cache,
                    const GRect& visible, const WidthLimits* limits,
                    const PictureAdjustment& adjustment) {
    // Needs a painter already active on a device, since device() is null otherwise.
    const qreal dpr = painter.device()->devicePixelRatio();
    const QPen pen = painter.pen();
    painter.setBackgroundMode(Qt::TransparentMode);
    // Grid and component may differ in length; only indexes present in both are drawn.
    const int count =
        std::min(static_cast<int>(grid.cells.size()), static_cast<int>(component.arrPoints.size()));
    QSize size;
    int first = -1;
    int last = -1;
    for (int i = 0; i < count; ++i) {
        const GRect& cell = grid.cells[static_cast<std::size_t>(i)];
        if (!Meets(cell, visible))
            continue;
        if (first < 0)
            first = i;
        last = i;
        const IMAGEINFO& point = *component.arrPoints[static_cast<std::size_t>(i)];
        const GRect area = ThumbnailPictureArea(cell);
        if (i == currentPoint && !highlight.isNull()) {
            const int m = kThumbnailHighlightMargin;
            painter.drawImage(
                ToQRect({area.left - m, area.top - m, area.right + m, area.bottom + m}), highlight);
        }
        if (point.HasWidth()) {
            // Pictures are requested in device pixels to stay sharp on scaled screens: an area of
            // 120 x 90 at ratio 1.5 asks for 180 x 135.
            size = QSize(qRound(area.Width() * dpr), qRound(area.Height() * dpr));
            const QImage thumbnail = cache.Thumbnail(point.pPicture, size);
            if (!thumbnail.isNull())
                painter.drawImage(ToQRect(area), AdjustedPicture(thumbnail, adjustment));
            else
                DrawRefusedPicture(painter, ToQRect(area), cache.Fault(point.pPicture));
            const GSize own = LayoutSize(cache.Size(point.pPicture));
            const GPoint mark1 = ThumbnailMark(area, own, {point.nX1, point.nY1});
            const GPoint mark2 = ThumbnailMark(area, own, {point.nX2, point.nY2});
            FillArrowheads(painter, ComputeArrowheads(mark2, mark1, kThumbnailMarkSize));
            if (limits)
                painter.setPen(
                    WidthTextColour(*limits, PointWidthClass(*limits, component, point)));
            DrawCentred(painter, ThumbnailWidthTextRect(cell),
                        WidthCaption(WidthMillimetres(point.fWidthPx, component.fScale)));
            painter.setPen(pen);
        }
        DrawCentred(painter, ThumbnailNameTextRect(cell), point.strName.ToUtf8());
    }
    // The size is still empty when no visible point has a width, and then there is nothing to
    // measure the prefetch by.
    if (first >= 0 && !size.isEmpty())
        PrefetchAround(component, first, last, size, cache);
}

} // namespace kerfan
