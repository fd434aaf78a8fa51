#include "PrintedPicture.h"

#include "geometry/DrawingLimits.h"
#include "geometry/PictureLayout.h"
#include "model/ImageInfo.h"

#include <algorithm>

namespace kerfan {

PrintedPictureLayout LayOutPrintedPicture(GSize decoded, const IMAGEINFO& point) {
    const GSize size = LayoutSize(decoded);
    const int w = size.width;
    const int h = size.height;
    PrintedPictureLayout layout;
    layout.size = size;
    layout.rulerStart = {0, h / 2};
    layout.rulerEnd = {w, h / 2};
    layout.marks = ComputeArrowheads(DrawingMark({point.nX2, point.nY2}),
                                     DrawingMark({point.nX1, point.nY1}), kPrintMarkSize);
    layout.widthBand = {0, 3 * h / 5, w, 4 * h / 5};
    layout.nameBand = {0, 4 * h / 5, w, 9 * h / 10};
    layout.timeBand = {0, 9 * h / 10, w, h};
    layout.nCaptionPixels = std::max(1, h / 12);
    return layout;
}

} // namespace kerfan
