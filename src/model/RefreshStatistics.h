#pragma once

#include "Compotent.h"

#include <string>

namespace kerfan {

// The creation time a component takes after its points changed, decided from its first point:
// the earlier of the width and depth times, unless that one is empty or starts with "0".
std::string RefreshedCreationTime(const IMAGEINFO& firstPoint);

// Recomputes the point count and the six statistics after the points of a component changed.
// The rule differs from the load-time one: the first counted value seeds the extremes with the
// rounded sum, and later values are compared unrounded.
void RefreshStatistics(COMPOTENT& component);

} // namespace kerfan
