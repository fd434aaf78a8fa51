#include "PointBitmap.h"

#include "geometry/Arrowheads.h"
#include "geometry/DrawingLimits.h"
#include "geometry/PictureCaptions.h"
#include "geometry/PictureLayout.h"
#include "model/Compotent.h"
#include "model/WidthText.h"
#include "render/ArrowheadPainter.h"
#include "render/OverlayColours.h"
#include "render/PictureDecoder.h"
#include "render/RulerPainter.h"

#include <QGuiApplication>
#include <QPainter>

namespace kerfan {

namespace {

constexpr int kExportMarkSize = 5;
// The height of the system font a plain canvas starts with.
constexpr int kExportTextPixelSize = 16;

// The picture is opaque and covers the whole bitmap, so it becomes the canvas itself.
QImage Canvas(const IMAGEINFO& point) {
    const QImage picture = point.HasWidth() ? DecodePictureInPass(*point.pPicture) : QImage();
    if (picture.isNull()) {
        const GSize size = LayoutSize({});
        QImage white(size.width, size.height, QImage::Format_RGB32);
        white.fill(Qt::white);
        return white;
    }
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_RGB32);
    QImage opaque = ForDrawing(picture);
    opaque.reinterpretAsFormat(QImage::Format_RGB32);
    return opaque;
}

} // namespace

QImage RenderPointBitmap(const IMAGEINFO& point, float fScale,
                         const PointBitmapOverlays& overlays) {
    QImage canvas = Canvas(point);
    const int w = canvas.width();
    const int h = canvas.height();
    if (!overlays.bSaveRuler && !overlays.bSaveMarks && !overlays.bSaveWidth)
        return canvas;
    QPainter painter(&canvas);
    QFont font = QGuiApplication::font();
    font.setPixelSize(kExportTextPixelSize);
    painter.setFont(font);
    // Labels in the canvas's default black: the blue is set for the width text alone.
    if (overlays.bSaveRuler)
        DrawRuler(painter, 0, {0, h / 2}, {w, h / 2}, fScale);
    if (overlays.bSaveMarks)
        FillArrowheads(painter,
                       ComputeArrowheads(DrawingMark({point.nX2, point.nY2}),
                                         DrawingMark({point.nX1, point.nY1}), kExportMarkSize));
    if (overlays.bSaveWidth) {
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.setPen(QColor(overlays.widthColour));
        const int top = 3 * h / 4;
        painter.drawText(
            QRect(0, top, w, h - top), Qt::AlignHCenter | Qt::AlignTop,
            QString::fromStdString(WidthMmText(WidthMillimetres(point.fWidthPx, fScale))));
    }
    return canvas;
}

} // namespace kerfan
