#pragma once

#include <QImage>
#include <QSize>

namespace kerfan {

struct IMAGEBUFFER;

// Decodes a point's picture; the format is recognised from the bytes. Bytes that do not decode
// give a null image, which reports no size and draws nothing.
QImage DecodePicture(const IMAGEBUFFER& picture);

// The size from the picture's header alone, without decoding; empty when unreadable.
QSize PictureSize(const IMAGEBUFFER& picture);

} // namespace kerfan
