#pragma once

#include "Arrowheads.h"
#include "Geometry.h"

namespace kerfan {

// Where the parts of the single picture lie on the screen. The view keeps one between layout
// passes: scrolling, panning and mark drags keep the picture where it lies rather than centring
// it anew.
struct PictureFrame {
    GRect rcPicture;
    GRect rcText;
    int nMarkSize = 15;
    ArrowheadPair marks; // element 0 of each triangle is the mark itself
    GPoint ptRulerStart;
    GPoint ptRulerEnd;
};

struct PictureFrameInput {
    GRect client;
    GSize picture; // as LayoutSize gives it
    int nZoom = 0;
    int nScrollStep = 0;    // what moved the picture since the last pass; 0 nothing
    bool bDragging = false; // a mark drag is in progress
    GPoint mark1;           // picture pixels: a dragged mark where the drag has it
    GPoint mark2;
};

// One layout pass of the single picture. The picture is centred anew unless a scroll step moved
// it or a mark is dragged; those passes keep it, and the ruler's height, where they are. The
// marks are placed from their picture pixels on every pass and clamped into the picture, so a
// dragged mark stops at its edge.
void LayOutPictureFrame(PictureFrame& frame, const PictureFrameInput& input);

} // namespace kerfan
