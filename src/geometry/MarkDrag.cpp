#include "MarkDrag.h"

#include "DrawingLimits.h"
#include "Zoom.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kerfan {

std::optional<CaliperMark> GrabMark(GPoint pt, const Arrowhead& mark1, const Arrowhead& mark2) {
    const GPoint c1 = ArrowheadCentre(mark1);
    const GPoint c2 = ArrowheadCentre(mark2);
    const double radius = std::min<double>(kGrabRadius, std::hypot(c2.x - c1.x, c2.y - c1.y) / 2);
    const double d1 = std::hypot(pt.x - c1.x, pt.y - c1.y);
    const double d2 = std::hypot(pt.x - c2.x, pt.y - c2.y);
    if (std::min(d1, d2) > radius)
        return std::nullopt;
    return d2 > d1 ? CaliperMark::First : CaliperMark::Second;
}

MarkDrag StartMarkDrag(CaliperMark mark, GPoint position, GSize picture, int zoom) {
    const int x = std::clamp(position.x, 0, std::max(0, picture.width));
    const int y = std::clamp(position.y, 0, std::max(0, picture.height));
    return {mark, zoom, {ZoomScale(x, zoom), ZoomScale(y, zoom)}, false};
}

void MoveMarkDrag(MarkDrag& drag, GPoint step, GSize picture) {
    const int right = ZoomScale(std::max(0, picture.width), drag.zoom);
    const int bottom = ZoomScale(std::max(0, picture.height), drag.zoom);
    drag.scaled = {std::clamp(drag.scaled.x + step.x, 0, right),
                   std::clamp(drag.scaled.y + step.y, 0, bottom)};
    drag.bMoved = true;
}

GPoint DraggedMarkPosition(const MarkDrag& drag) {
    return {ZoomUnscale(drag.scaled.x, drag.zoom), ZoomUnscale(drag.scaled.y, drag.zoom)};
}

double MarkWidthMillimetres(GPoint a, GPoint b, float scale) {
    if (!IsDrawableMark(a) || !IsDrawableMark(b))
        return std::numeric_limits<double>::quiet_NaN();
    return MarkDistance(a.x, a.y, b.x, b.y) / static_cast<double>(scale);
}

} // namespace kerfan
