#include "SinglePicturePainter.h"

#include "ArrowheadPainter.h"
#include "BackedText.h"
#include "OverlayColours.h"
#include "RefusedPicturePainter.h"
#include "RulerPainter.h"

#include "QtGeometry.h"
#include "geometry/PictureCaptions.h"
#include "geometry/PictureLayout.h"
#include "model/ImageInfo.h"

#include <QPainter>

namespace kerfan {

namespace {

// One line of text from the top left of its band, cut off at the band's edges as it does not
// wrap.
void DrawLine(QPainter& painter, int left, int top, int right, int height,
              const std::string& utf8) {
    DrawBackedText(painter, QRect(left, top, right - left, height),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString::fromUtf8(utf8));
}

// White wherever the picture does not cover the client area: the picture is opaque (ForDrawing),
// and a zoomed picture covers most of the window, so it is not painted over twice.
void FillAround(QPainter& painter, const GRect& client, const GRect& picture) {
    const GRect inside = client.Intersected(picture);
    if (inside.Width() <= 0 || inside.Height() <= 0) {
        painter.fillRect(ToQRect(client), Qt::white);
        return;
    }
    const GRect bands[] = {
        {client.left, client.top, client.right, inside.top},
        {client.left, inside.bottom, client.right, client.bottom},
        {client.left, inside.top, inside.left, inside.bottom},
        {inside.right, inside.top, client.right, inside.bottom},
    };
    for (const GRect& band : bands) {
        if (band.Width() > 0 && band.Height() > 0)
            painter.fillRect(ToQRect(band), Qt::white);
    }
}

void DrawPicture(QPainter& painter, const QRect& target, const QImage& picture, int zoom) {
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
    if (point.HasWidth() && !content.picture.isNull()) {
        FillAround(painter, content.client, frame.rcPicture);
        DrawPicture(painter, ToQRect(frame.rcPicture), content.picture, content.nZoom);
    } else {
        painter.fillRect(ToQRect(content.client), Qt::white);
        if (point.HasWidth())
            DrawRefusedPicture(painter, ToQRect(frame.rcPicture), content.fault);
    }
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
    painter.setPen(content.widthColour);
    DrawLine(painter, text.left, text.top, text.right, q, WidthCaption(content.dWidthMm));
    painter.setPen(QColor(kOverlayTextColour));
    DrawLine(painter, text.left, text.top + q, text.right, q, NameCaption(point.strName));
    DrawLine(painter, text.left, text.top + 2 * q, text.right, q, TimeCaption(point.strWidthTime));
    DrawRuler(painter, content.nZoom, frame.ptRulerStart, frame.ptRulerEnd, content.fScale);
    FillArrowheads(painter, frame.marks);
}

} // namespace kerfan
