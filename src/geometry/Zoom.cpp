/*
 * Converts lengths between picture and screen through one integer fraction per zoom level, 3/1 at
 * 2 and 1/3 at -2.
 */
#include "Zoom.h"

namespace kerfan {

ZoomRatio ZoomFactor(int zoom) {
    return zoom >= 0 ? ZoomRatio{1 + zoom, 1} : ZoomRatio{1, 1 - zoom};
}

int ZoomScale(int value, int zoom) {
    const ZoomRatio factor = ZoomFactor(zoom);
    // Multiplying first loses less: 100 at zoom -2 gives 33, though unscaling that gives 99.
    return value * factor.numerator / factor.denominator;
}

int ZoomUnscale(int value, int zoom) {
    const ZoomRatio factor = ZoomFactor(zoom);
    return value * factor.denominator / factor.numerator;
}

int ThumbnailColumns(int thumbZoom) {
    return 5 - thumbZoom;
}

} // namespace kerfan
