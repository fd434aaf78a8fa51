#pragma once

#include "render/OverlayColours.h"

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

// The point's picture at its own size (640 x 480 white when it has none or it does not decode)
// with the chosen overlays, as an opaque Format_RGB32 image; fScale is of the point's component.
QImage RenderPointBitmap(const IMAGEINFO& point, float fScale, const PointBitmapOverlays& overlays);

} // namespace kerfan
