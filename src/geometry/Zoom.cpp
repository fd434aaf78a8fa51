#include "Zoom.h"

namespace kerfan {

double ZoomFactor(int zoom) {
    return zoom >= 0 ? 1.0 + zoom : 1.0 / (1.0 - zoom);
}

int ZoomScale(int value, int zoom) {
    if (zoom > 0)
        return value * (zoom + 1);
    if (zoom < 0)
        return value / (1 - zoom);
    return value;
}

int ZoomUnscale(int value, int zoom) {
    if (zoom > 0)
        return value / (zoom + 1);
    if (zoom < 0)
        return value * (1 - zoom);
    return value;
}

int ThumbnailColumns(int thumbZoom) {
    return 5 - thumbZoom;
}

} // namespace kerfan
