#include "PictureFrame.h"

#include "PictureLayout.h"

namespace kerfan {

void LayOutPictureFrame(PictureFrame& frame, const PictureFrameInput& input) {
    const bool bAnew = input.nScrollStep == 0 && !input.bDragging;
    if (bAnew)
        frame.rcPicture = LayoutPicture(input.client, input.picture, input.nZoom);
    const GRect& picture = frame.rcPicture;
    frame.nMarkSize = MarkSizeFor(picture.Width());
    const GPoint mark1 = PlaceMark(picture, input.picture, input.nZoom, input.mark1);
    const GPoint mark2 = PlaceMark(picture, input.picture, input.nZoom, input.mark2);
    frame.marks = ComputeArrowheads(ClampToRect(mark2, picture), ClampToRect(mark1, picture),
                                    frame.nMarkSize);
    frame.rcText = TextBlock(input.client, picture, input.nZoom);
    frame.ptRulerStart.x = picture.left;
    frame.ptRulerEnd.x = picture.right;
    if (bAnew) {
        frame.ptRulerStart.y = (picture.top + picture.bottom) / 2;
        frame.ptRulerEnd.y = frame.ptRulerStart.y;
    }
}

} // namespace kerfan
