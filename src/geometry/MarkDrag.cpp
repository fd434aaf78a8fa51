#include "MarkDrag.h"

#include "DrawingLimits.h"
#include "Zoom.h"

#include "model/ImageInfo.h"

#include <cmath>
#include <limits>

namespace kerfan {

bool InGrabCircle(GPoint pt, const Arrowhead& triangle) {
    const GPoint c = ArrowheadCentre(triangle);
    const double dx = pt.x - c.x;
    const double dy = pt.y - c.y;
    return dx * dx + dy * dy < static_cast<double>(kGrabRadius) * kGrabRadius;
}

int GrabMark(GPoint pt, const Arrowhead& mark1, const Arrowhead& mark2) {
    const bool in1 = InGrabCircle(pt, mark1);
    const bool in2 = InGrabCircle(pt, mark2);
    if (!in1 && !in2)
        return 0;
    const GPoint c1 = ArrowheadCentre(mark1);
    const GPoint c2 = ArrowheadCentre(mark2);
    const double d1 = std::hypot(pt.x - c1.x, pt.y - c1.y);
    const double d2 = std::hypot(pt.x - c2.x, pt.y - c2.y);
    return in1 && d2 > d1 ? 1 : 2;
}

GPoint DraggedMarkPosition(GPoint movedScreen, GPoint otherScreen, GPoint otherPicture, int zoom) {
    otherPicture = DrawingMark(otherPicture);
    return {ZoomUnscale(movedScreen.x - otherScreen.x + ZoomScale(otherPicture.x, zoom), zoom),
            ZoomUnscale(movedScreen.y - otherScreen.y + ZoomScale(otherPicture.y, zoom), zoom)};
}

double MarkWidthMillimetres(GPoint a, GPoint b, float scale) {
    if (!IsDrawableMark(a) || !IsDrawableMark(b))
        return std::numeric_limits<double>::quiet_NaN();
    return MarkDistance(a.x, a.y, b.x, b.y) / static_cast<double>(scale);
}

} // namespace kerfan
