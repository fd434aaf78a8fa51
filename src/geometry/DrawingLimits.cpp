#include "DrawingLimits.h"

#include "model/Compotent.h"

#include <algorithm>
#include <cmath>

namespace kerfan {

bool IsDrawableScale(float scale) {
    return std::isfinite(scale) && scale >= kMinDrawableScale;
}

float DrawingScale(float scale) {
    return IsDrawableScale(scale) ? scale : static_cast<float>(kDefaultScale);
}

bool IsDrawableMark(GPoint mark) {
    return DrawingMark(mark) == mark;
}

GPoint DrawingMark(GPoint mark) {
    return {std::clamp(mark.x, -kMarkCoordinateLimit, kMarkCoordinateLimit),
            std::clamp(mark.y, -kMarkCoordinateLimit, kMarkCoordinateLimit)};
}

} // namespace kerfan
