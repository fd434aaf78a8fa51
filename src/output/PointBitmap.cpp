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

#include <cmath>

namespace kerfan {

namespace {

constexpr int kExportMarkSize = 5;
// The height of the system font a plain canvas starts with.
constexpr int kExportTextPixelSize = 16;

// The picture is opaque and covers the whole bitmap, so it becomes the canvas itself.
DecodedPicture Canvas(const IMAGEINFO& point) {
    DecodedPicture picture =
        point.HasWidth() ? DecodePictureInPass(*point.pPicture) : DecodedPicture();
    if (picture.image.isNull()) {
        const GSize size = LayoutSize({});
        picture.size = QSize(size.width, size.height);
        picture.image = QImage(picture.size, QImage::Format_RGB32);
        picture.image.fill(Qt::white);
    } else if (!picture.image.hasAlphaChannel()) {
        picture.image = picture.image.convertToFormat(QImage::Format_RGB32);
    } else {
        picture.image = ForDrawing(std::move(picture.image));
        picture.image.reinterpretAsFormat(QImage::Format_RGB32);
    }
    return picture;
}

} // namespace

PointBitmap RenderPointBitmap(const IMAGEINFO& point, float fScale,
                              const PointBitmapOverlays& overlays) {
    DecodedPicture canvas = Canvas(point);
    PointBitmap bitmap{std::move(canvas.image), canvas.size, std::move(canvas.problem)};
    if (!overlays.bSaveRuler && !overlays.bSaveMarks && !overlays.bSaveWidth)
        return bitmap;
    // Overlays keep their own size on a picture decoded reduced; their places follow it.
    const double reduced = static_cast<double>(bitmap.image.width()) / bitmap.size.width();
    const auto place = [reduced](GPoint mark) {
        const GPoint drawable = DrawingMark(mark);
        return GPoint{static_cast<int>(std::lround(drawable.x * reduced)),
                      static_cast<int>(std::lround(drawable.y * reduced))};
    };
    const int w = bitmap.image.width();
    const int h = bitmap.image.height();
    QPainter painter(&bitmap.image);
    QFont font = QGuiApplication::font();
    font.setPixelSize(kExportTextPixelSize);
    painter.setFont(font);
    // Labels in the canvas's default black: the blue is set for the width text alone.
    if (overlays.bSaveRuler)
        DrawRuler(painter, 0, {0, h / 2}, {w, h / 2},
                  static_cast<float>(DrawingScale(fScale) * reduced));
    if (overlays.bSaveMarks)
        FillArrowheads(painter, ComputeArrowheads(place({point.nX2, point.nY2}),
                                                  place({point.nX1, point.nY1}), kExportMarkSize));
    if (overlays.bSaveWidth) {
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.setPen(QColor(overlays.widthColour));
        const int top = 3 * h / 4;
        painter.drawText(
            QRect(0, top, w, h - top), Qt::AlignHCenter | Qt::AlignTop,
            QString::fromStdString(WidthMmText(WidthMillimetres(point.fWidthPx, fScale))));
    }
    return bitmap;
}

} // namespace kerfan
