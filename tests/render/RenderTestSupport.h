#pragma once

#include "model/ImageBuffer.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>

#include <functional>

// Pictures and canvases for the painter and cache tests.
namespace kerfan::test {

// A picture of one colour, with a square of `markerColour` at `marker` when that is not empty,
// encoded as a JPEG unless another format is named.
PictureRef EncodedPicture(QColor colour, QSize size = {640, 480}, QRect marker = {},
                          QColor markerColour = Qt::black, const char* format = "jpeg");
PictureRef BytesPicture(std::string bytes);
// A small JPEG, baseline or progressive, whose frame header claims `claimed` pixels.
PictureRef ClaimingPicture(QSize claimed, bool progressive);

// A white canvas like the view's backing store.
QImage Canvas(int width, int height, qreal dpr = 1.0);

// A font every test machine has, with Chinese glyphs.
QFont TestFont();

int CountPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test);
inline int CountColour(const QImage& image, const QRect& area, QRgb colour) {
    return CountPixels(image, area,
                       [colour](QRgb p) { return (p & 0xFFFFFF) == (colour & 0xFFFFFF); });
}

// Close to `colour` as a JPEG keeps it.
bool Near(QRgb pixel, QColor colour, int tolerance = 12);

} // namespace kerfan::test
