#pragma once

#include "geometry/Geometry.h"

class QPainter;

namespace kerfan {

// The millimetre ruler along the line from `start` to `end` (one height) for a picture of
// `scale` pixels per millimetre shown at `zoom`: a 1-pixel blue line with its ticks above it,
// the labels under it in the painter's current font and pen colour. The painter is left as it
// was found.
void DrawRuler(QPainter& painter, int zoom, GPoint start, GPoint end, float scale);

} // namespace kerfan
