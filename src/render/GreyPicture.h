#pragma once

#include "crackread/CrackReading.h"

namespace kerfan {

struct IMAGEBUFFER;

// A point's picture as the grey levels the crack reader works on; empty when the bytes do not
// decode. A JPEG decodes straight to grey (DecodeGreyJpeg); the rest, and what TurboJPEG leaves,
// as a pass over many pictures decodes them (DecodePictureInPass).
GreyRaster DecodeGreyPicture(const IMAGEBUFFER& picture);

} // namespace kerfan
