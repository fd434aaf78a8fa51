#pragma once

#include "Arrowheads.h"
#include "Geometry.h"

#include "model/ImageInfo.h"

#include <optional>

namespace kerfan {

// Screen pixels around a triangle's centre within which a press grabs its mark. Small, so that
// a click meant for the picture never moves a reading.
inline constexpr int kGrabRadius = 12;

// Which mark a button-down at pt grabs, if any: the nearer mark when pt lies within the grab
// radius of its triangle's centre and no farther than halfway to the other's, the second on
// equal distance.
std::optional<CaliperMark> GrabMark(GPoint pt, const Arrowhead& mark1, const Arrowhead& mark2);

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
