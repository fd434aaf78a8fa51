#pragma once

#include "Compotent.h"

#include <string>

namespace kerfan {

// Fills the six width and depth statistics as a freshly loaded component has them.
void ComputeLoadStatistics(COMPOTENT& component);

// The creation time a component gets on load, decided from its first point.
std::string CreationTime(const COMPOTENT& component);

} // namespace kerfan
