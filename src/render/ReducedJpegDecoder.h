#pragma once

#include <QImage>
#include <QSize>

namespace kerfan {

struct GreyRaster;
struct IMAGEBUFFER;

// The reduction a JPEG of `full` pixels decodes at to still cover `cover`: 1, 2, 4 or 8, the
// scales libjpeg-turbo's vectorised inverse transforms make. Every byte of a picture is decoded
// whatever the scale; a smaller one saves the transform, the colour conversion and the scaling
// afterwards.
int ReducedJpegScale(QSize full, QSize cover);

// Decodes a JPEG at ReducedJpegScale() of `size`, straight into the format pictures are drawn
// in, scales it smoothly to `size` and tells the picture's own size in `fullSize`. Null for other
// pictures, for CMYK JPEGs, for those whose header claims more than any decoder here starts on
// (geometry/DecodeLimits) and for bytes that do not decode cleanly, so that the general reader,
// with its own way with damaged bytes, decides. Like that reader, it leaves a picture as stored,
// whatever turn its metadata asks for.
QImage DecodeReducedJpeg(const IMAGEBUFFER& picture, QSize size, QSize* fullSize);

// Decodes a JPEG at full size straight to grey levels, as the crack reader reads them. False,
// with `grey` left empty, where DecodeReducedJpeg gives a null image.
bool DecodeGreyJpeg(const IMAGEBUFFER& picture, GreyRaster& grey);

} // namespace kerfan
