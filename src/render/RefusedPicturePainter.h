#pragma once

#include "PictureDecoder.h"

#include <QRect>

class QPainter;

namespace kerfan {

// In the place of a picture refused for its size, kPictureTooLargeText centred in the upper half
// of `area` with the painter's font, in grey, so that the missing picture never passes for a white
// one. Other faults draw nothing: an undecodable picture stays white, an unreadable one is told
// elsewhere.
void DrawRefusedPicture(QPainter& painter, const QRect& area, PictureFault fault);

} // namespace kerfan
