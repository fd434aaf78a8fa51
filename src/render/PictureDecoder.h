#pragma once

#include <QImage>
#include <QSize>

namespace kerfan {

struct IMAGEBUFFER;

// Decodes a point's picture; the format is recognised from the bytes. Bytes that do not decode
// give a null image, which reports no size and draws nothing.
QImage DecodePicture(const IMAGEBUFFER& picture);
// The same within a pass over every picture (printing, exporting): bytes read from the file go
// through a buffer each thread keeps and are not cached, so the pass neither evicts what is drawn
// nor allocates per picture.
QImage DecodePictureInPass(const IMAGEBUFFER& picture);

// Decodes the picture straight to `size`, stretched as a thumbnail is. A JPEG decodes at the
// reduced scale that still covers `size` and is scaled smoothly the rest of the way. `fullSize`,
// when given, receives the picture's own size (empty when unreadable).
QImage DecodeThumbnail(const IMAGEBUFFER& picture, QSize size, QSize* fullSize = nullptr);

// Whether the picture decodes, as DecodePicture would find. A JPEG is decoded at an eighth of
// its size for this, which reads every byte as a full decode does in a fraction of its time.
bool PictureDecodes(const IMAGEBUFFER& picture);

// The size from the picture's header alone, without decoding; empty when unreadable.
QSize PictureSize(const IMAGEBUFFER& picture);

// What a JPEG picture's header tells, without decoding. The size is empty for other pictures,
// for samples other than 8-bit grey or colour, and for JPEGs the decoder turns upright: those
// show only as decoded.
struct JpegHeader {
    QSize size;
    bool bGrey = false;
};
JpegHeader ReadJpegHeader(const IMAGEBUFFER& picture);

// A decoded picture in the format the raster painter scales fastest, and opaque: transparent
// parts are laid on white, as every canvas a picture is drawn on is white. So a picture hides
// what lies under it, and nothing needs painting there first.
QImage ForDrawing(QImage image);

} // namespace kerfan
