#pragma once

#include "Geometry.h"

namespace kerfan {

// The loupe shown while a mark is placed: a square of picture pixels around the mark's tip,
// each drawn as kMagnifierFactor screen pixels, so an edge can be placed to the pixel at any
// zoom.
inline constexpr int kMagnifierFactor = 6;
inline constexpr int kMagnifierPixels = 25; // odd: the tip's pixel lies in the middle
inline constexpr int kMagnifierSide = kMagnifierFactor * kMagnifierPixels;

// The picture pixels the loupe shows around the tip.
GRect MagnifierSource(GPoint tip);

// Where the loupe lies: beside the pointer, below and to the right unless that leaves the
// client area, never over the pointer itself.
GRect MagnifierPlace(GPoint pointer, const GRect& client);

} // namespace kerfan
