#pragma once

#include "Arrowheads.h"
#include "Geometry.h"

namespace kerfan {

// Where the parts of the single picture lie on the screen. The view keeps one across drawing
// passes: scrolling, panning and mark drags move parts of it rather than laying it out anew.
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
    int nScrollStep = 0;      // what moved the picture since the last pass; 0 nothing
    bool bDragging = false;   // a mark drag is in progress
    bool bPlaceMarks = false; // the point, zoom, size or position changed since the last pass
    GPoint mark1;             // picture pixels
    GPoint mark2;
};

// One layout pass of the single picture. The picture is centred anew only when the layout is due
// (bPlaceMarks), nothing moved it and no mark is dragged; any other pass keeps it, and the ruler's
// height, where they are, so a repaint draws what was laid out. The marks are placed from the
// point only when asked, and clamped into the picture on every pass, so a dragged mark stops at
// its edge.
void LayOutPictureFrame(PictureFrame& frame, const PictureFrameInput& input);

} // namespace kerfan
