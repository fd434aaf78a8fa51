#pragma once

#include "render/OverlayColours.h"
#include "render/PictureDecoder.h"

#include <QImage>

namespace kerfan {

struct IMAGEINFO;

// What is drawn over an exported picture.
struct PointBitmapOverlays {
    bool bSaveMarks = false;               // the caliper marks
    bool bSaveRuler = false;               // the millimetre ruler
    bool bSaveWidth = false;               // the width text
    QRgb widthColour = kOverlayTextColour; // of the width text

    friend bool operator==(const PointBitmapOverlays&, const PointBitmapOverlays&) = default;
};

struct PointBitmap {
    QImage image;           // opaque Format_RGB32
    QSize size;             // the picture's own, which the marks are in; may exceed the image's
    PictureProblem problem; // why the picture is not in it, when it is not
};

// The point's picture at its own size (640 x 480 white when it has none or it cannot be drawn)
// with the chosen overlays; fScale is of the point's component. A picture too large to decode
// whole is drawn reduced, its overlays placed on it at their own size.
PointBitmap RenderPointBitmap(const IMAGEINFO& point, float fScale,
                              const PointBitmapOverlays& overlays);

} // namespace kerfan
