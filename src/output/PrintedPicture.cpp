#include "PrintedPicture.h"

#include "geometry/DrawingLimits.h"
#include "geometry/PictureLayout.h"
#include "model/ImageInfo.h"

#include <algorithm>
#include <cmath>

namespace kerfan {

PrintedPictureLayout LayOutPrintedPicture(GSize decoded, const IMAGEINFO& point,
                                          double devicePixelsPerPixel, double deviceDpi) {
    const GSize size = LayoutSize(decoded);
    const int w = size.width;
    const int h = size.height;
    PrintedPictureLayout layout;
    layout.size = size;
    layout.rulerStart = {0, h / 2};
    layout.rulerEnd = {w, h / 2};
    const double onDevice = kPrintMarkSize * deviceDpi / kScreenDpi;
    const int markSize =
        std::max(kPrintMarkSize,
                 static_cast<int>(std::lround(onDevice / std::max(devicePixelsPerPixel, 1e-6))));
    layout.marks = ComputeArrowheads(DrawingMark({point.nX2, point.nY2}),
                                     DrawingMark({point.nX1, point.nY1}), markSize);
    layout.widthBand = {0, 3 * h / 5, w, 4 * h / 5};
    layout.nameBand = {0, 4 * h / 5, w, 9 * h / 10};
    layout.timeBand = {0, 9 * h / 10, w, h};
    layout.nCaptionPixels = std::max(1, h / 12);
    return layout;
}

} // namespace kerfan
