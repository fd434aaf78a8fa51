#pragma once

#include "crackread/CrackReading.h"
#include "model/ImageBuffer.h"
#include "render/GreyPicture.h"
#include "sample/KnownCrack.h"

namespace kerfan {

// The drawn crack as the reader sees it: through the picture decoder when it was stored as JPEG.
inline GreyRaster RasterOf(const sample::KnownCrack& crack) {
    if (!crack.jpeg.empty())
        return DecodeGreyPicture(IMAGEBUFFER(crack.jpeg));
    return {crack.nWidth, crack.nHeight, crack.grey};
}

} // namespace kerfan
