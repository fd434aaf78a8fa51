#pragma once

#include "document/CrackReadings.h"

namespace kerfan {

struct IMAGEINFO;

// Reads the crack in a point's picture and checks the point's marks against the reading: what
// the document keeps of a point read. `scale` is its component's pixels per millimetre. Safe to
// call from any thread on a point nobody changes meanwhile.
PointReading ReadPoint(const IMAGEINFO& point, float scale);

} // namespace kerfan
