#pragma once

#include "Geometry.h"

// Which values read from a file the drawing can work with. The model keeps what was read, so a
// save writes it back; only the drawing puts something drawable in its place.
namespace kerfan {

// Below this, ruler ticks would fall closer than a pixel at some zoom (2 s / 10 at zoom 1) and
// a ruler across a picture would need a tick per pixel or more.
inline constexpr float kMinDrawableScale = 5.0F;

// A scale a float holds (the file's double may not fit) and whose ruler ticks stay apart.
bool IsDrawableScale(float scale);

// The scale the ruler is drawn with: the component's own, or the default when it is not
// drawable.
float DrawingScale(float scale);

// Mark coordinates beyond this lie far outside any picture. Within it, a mark scaled by the
// largest zoom and moved by a screen offset or an arrowhead stays well inside an int.
inline constexpr int kMarkCoordinateLimit = 1 << 24;

// Both coordinates within the limit.
bool IsDrawableMark(GPoint mark);

// The mark drawn in place of one beyond the limit: the nearest point within it, so the
// arrowheads still point the way the stored marks do.
GPoint DrawingMark(GPoint mark);

} // namespace kerfan
