#include "GreyPicture.h"

#include "PictureDecoder.h"
#include "ReducedJpegDecoder.h"

#include <QImage>

#include <algorithm>
#include <cstddef>

namespace kerfan {

GreyRaster DecodeGreyPicture(const IMAGEBUFFER& picture) {
    GreyRaster raster;
    if (DecodeGreyJpeg(picture, raster))
        return raster;
    const DecodedPicture decoded = DecodePictureInPass(picture);
    // A reduced decode is not in the picture's pixels, which readings are.
    if (decoded.image.isNull() || decoded.image.size() != decoded.size)
        return {};
    const QImage grey = decoded.image.convertToFormat(QImage::Format_Grayscale8);
    raster.nWidth = grey.width();
    raster.nHeight = grey.height();
    const auto width = static_cast<std::size_t>(raster.nWidth);
    raster.pixels.resize(width * static_cast<std::size_t>(raster.nHeight));
    for (int y = 0; y < raster.nHeight; ++y)
        std::copy_n(grey.constScanLine(y), width,
                    raster.pixels.begin() +
                        static_cast<std::ptrdiff_t>(width * static_cast<std::size_t>(y)));
    return raster;
}

} // namespace kerfan
