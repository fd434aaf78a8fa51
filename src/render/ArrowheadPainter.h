#pragma once

#include "geometry/Arrowheads.h"

class QPainter;

namespace kerfan {

// Both caliper marks as solid green triangles without outline. The painter is left as it was
// found.
void FillArrowheads(QPainter& painter, const ArrowheadPair& marks);

} // namespace kerfan
