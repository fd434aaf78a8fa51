#include "SinglePicturePainter.h"

#include "ArrowheadPainter.h"
#include "OverlayColours.h"
#include "RulerPainter.h"

#include "geometry/PictureCaptions.h"
#include "geometry/PictureLayout.h"
#include "model/ImageInfo.h"

#include <QPainter>

namespace kerfan {

namespace {

QRect ToQRect(const GRect& r) {
    return {r.left, r.top, r.Width(), r.Height()};
}

// One line of text from the top left of its band, cut off at the band's edges as it does not
// wrap.
void DrawLine(QPainter& painter, int left, int top, int right, int height,
              const std::string& utf8) {
    painter.drawText(QRect(left, top, right - left, height),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString::fromUtf8(utf8));
}

void DrawPicture(QPainter& painter, const QRect& target, const QImage& picture, int zoom) {
    if (picture.isNull())
        return;
    // Shrinking without smoothing loses thin cracks; enlarged pixels stay sharp for measuring.
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom < 0);
    painter.drawImage(target, picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

} // namespace

void DrawSinglePicture(QPainter& painter, const PictureFrame& frame,
                       const SinglePictureContent& content) {
    const IMAGEINFO& point = *content.point;
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(QColor(kOverlayTextColour));
    const GRect& text = frame.rcText;
    const int q = TextLineHeight(text);
    if (!point.HasWidth()) {
        const GRect& c = content.client;
        const int left = (c.left + c.right) / 2;
        const int top = (c.top + c.bottom) / 2 - text.Height() / 2;
        DrawLine(painter, left, top, c.right, q, NameCaption(point.strName));
        DrawLine(painter, left, top + q, c.right, q, TimeCaption(point.szDepthTime()));
        return;
    }
    DrawPicture(painter, ToQRect(frame.rcPicture), content.picture, content.nZoom);
    DrawLine(painter, text.left, text.top, text.right, q, WidthCaption(content.dWidthMm));
    DrawLine(painter, text.left, text.top + q, text.right, q, NameCaption(point.strName));
    DrawLine(painter, text.left, text.top + 2 * q, text.right, q,
             TimeCaption(point.strWidthTime));
    DrawRuler(painter, content.nZoom, frame.ptRulerStart, frame.ptRulerEnd, content.fScale);
    FillArrowheads(painter, frame.marks);
}

} // namespace kerfan
