#pragma once

#include "Geometry.h"

#include <array>

namespace kerfan {

// A caliper mark drawn as a triangle: element 0 is the tip, on the mark itself.
using Arrowhead = std::array<GPoint, 3>;

struct ArrowheadPair {
    Arrowhead mark1;
    Arrowhead mark2;
};

// Equilateral triangles of side `size` at each mark, pointing at the other mark.
ArrowheadPair ComputeArrowheads(GPoint mark2, GPoint mark1, int size);

// Centre of a triangle, in integers.
GPoint ArrowheadCentre(const Arrowhead& triangle);

} // namespace kerfan
