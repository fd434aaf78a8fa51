#pragma once

#include "Compotent.h"

#include <string>

namespace kerfan {

// The creation time a component takes after its points changed, decided from its first point:
// the earlier of the width and depth times, unless that one is empty or starts with "0".
std::string RefreshedCreationTime(const IMAGEINFO& firstPoint);

// Recomputes the point count and the six statistics after the points of a component changed, by
// the rule of loading: the same widths always show the same figures.
void RefreshStatistics(COMPOTENT& component);

} // namespace kerfan
