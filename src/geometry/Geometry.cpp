#include "Geometry.h"

#include <algorithm>

namespace kerfan {

GRect GRect::Intersected(const GRect& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
}

} // namespace kerfan
