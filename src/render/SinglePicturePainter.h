#pragma once

#include "OverlayColours.h"
#include "PictureDecoder.h"
#include "geometry/Geometry.h"

#include "geometry/PictureFrame.h"

#include <QColor>
#include <QImage>

class QPainter;

namespace kerfan {

struct IMAGEINFO;

struct SinglePictureContent {
    const IMAGEINFO* point = nullptr;
    QImage picture; // null when the point has none or its bytes do not decode
    PictureFault fault = PictureFault::None; // why `picture` is null
    float fScale = 0.0F;                     // of the point's component, pixels per millimetre
    double dWidthMm = 0.0;                  // the width shown: the dragged width while a mark moves
    QColor widthColour{kOverlayTextColour}; // of the width's class
    int nZoom = 0;
    GRect client; // the window's area, all of which is painted
};

// The single picture of a point as the frame lays it out, over the whole client area: white
// around the picture scaled into its rectangle, then the width line in its colour and the blue
// name and time lines in the text block, the ruler and both arrowheads; a picture refused for
// its size says so in its rectangle. A point without picture shows its name and depth time from
// the window's centre instead. As it paints every pixel of the client area, a widget drawing
// with it needs no background of its own (Qt::WA_OpaquePaintEvent).
// Draws in logical coordinates with the painter's font; the pen is left blue.
void DrawSinglePicture(QPainter& painter, const PictureFrame& frame,
                       const SinglePictureContent& content);

} // namespace kerfan
