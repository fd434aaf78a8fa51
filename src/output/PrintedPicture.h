#pragma once

#include "geometry/Arrowheads.h"
#include "geometry/Geometry.h"

namespace kerfan {

struct IMAGEINFO;

// The side of the caliper marks on the screen, in screen pixels at 96 dpi; on paper they keep
// that size, so they show as plainly there.
inline constexpr int kPrintMarkSize = 5;
inline constexpr double kScreenDpi = 96.0;

// A point's printed picture in its own pixels, before it is stretched into its box: the ruler
// across the middle, the marks, and three caption bands in the bottom two fifths.
struct PrintedPictureLayout {
    GSize size; // a picture that reports no size counts as 640 x 480
    GPoint rulerStart;
    GPoint rulerEnd;
    ArrowheadPair marks;
    GRect widthBand;
    GRect nameBand;
    GRect timeBand;
    // The captions' font: the size they have on a 600-dpi printer, on every device, so a PDF
    // and a print look the same.
    int nCaptionPixels = 0;
};

// `devicePixelsPerPixel`: how many of the device's pixels one picture pixel takes in its box;
// `deviceDpi`: the device's resolution.
PrintedPictureLayout LayOutPrintedPicture(GSize decoded, const IMAGEINFO& point,
                                          double devicePixelsPerPixel, double deviceDpi);

} // namespace kerfan
