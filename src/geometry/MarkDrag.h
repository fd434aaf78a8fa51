#pragma once

#include "Arrowheads.h"
#include "Geometry.h"

namespace kerfan {

inline constexpr int kGrabRadius = 150;

// Which mark a button-down at pt grabs: 1, 2, or 0 for none. Within the radius of either
// triangle's centre the nearer mark is taken, mark 2 on equal distance.
int GrabMark(GPoint pt, const Arrowhead& mark1, const Arrowhead& mark2);

// True when pt lies inside the grab circle around a triangle's centre.
bool InGrabCircle(GPoint pt, const Arrowhead& triangle);

// Picture position of the dragged mark, from the screen positions of both marks and the picture
// position of the one that stayed: relative to it, so the picture's placement does not enter.
// A stayed mark beyond the drawable limit counts as drawn (DrawingMark).
GPoint DraggedMarkPosition(GPoint movedScreen, GPoint otherScreen, GPoint otherPicture, int zoom);

// The width shown for marks at picture positions a and b, in millimetres at `scale` pixels per
// millimetre: the stored width's rule, unnarrowed. NaN, shown as no width, when a mark lies
// beyond the drawable limit: such a width measures nothing on the picture.
double MarkWidthMillimetres(GPoint a, GPoint b, float scale);

} // namespace kerfan
