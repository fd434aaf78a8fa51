#pragma once

#include "Arrowheads.h"
#include "Geometry.h"

#include "model/ImageInfo.h"

#include <optional>

namespace kerfan {

inline constexpr int kGrabRadius = 150;

// Which mark a button-down at pt grabs, if any. Within the radius of either triangle's centre
// the nearer mark is taken, the second on equal distance.
std::optional<CaliperMark> GrabMark(GPoint pt, const Arrowhead& mark1, const Arrowhead& mark2);

// True when pt lies inside the grab circle around a triangle's centre.
bool InGrabCircle(GPoint pt, const Arrowhead& triangle);

// A grabbed caliper mark. It lives in picture pixels: `scaled` holds its position at the
// screen's scale of `zoom` (ZoomScale), so pointer steps smaller than a picture pixel add up.
struct MarkDrag {
    CaliperMark mark = CaliperMark::First;
    int zoom = 0;
    GPoint scaled;
    bool bMoved = false; // moved since the grab: there is something to write back
};

// A drag of the mark stored at `position` of a picture of `picture` size (as LayoutSize gives
// it), starting where the mark is drawn: clamped into the picture.
MarkDrag StartMarkDrag(CaliperMark mark, GPoint position, GSize picture, int zoom);

// Moves the dragged mark by a pointer step in screen pixels; it stops at the picture's edges
// and comes back from there with the next step back.
void MoveMarkDrag(MarkDrag& drag, GPoint step, GSize picture);

// Where the dragged mark lies, in picture pixels.
GPoint DraggedMarkPosition(const MarkDrag& drag);

// The width shown for marks at picture positions a and b, in millimetres at `scale` pixels per
// millimetre: the stored width's rule, unnarrowed. NaN, shown as no width, when a mark lies
// beyond the drawable limit: such a width measures nothing on the picture.
double MarkWidthMillimetres(GPoint a, GPoint b, float scale);

} // namespace kerfan
