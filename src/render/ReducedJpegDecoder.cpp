#include "ReducedJpegDecoder.h"

#include "model/ImageBuffer.h"
#include "model/PictureBytes.h"

#include <turbojpeg.h>

#include <memory>

namespace kerfan {

int ReducedJpegScale(QSize full, QSize cover) {
    // The decoder rounds a reduced size up.
    const auto covers = [&](int scale) {
        return (full.width() + scale - 1) / scale >= cover.width() &&
               (full.height() + scale - 1) / scale >= cover.height();
    };
    int scale = 1;
    while (scale < 8 && covers(scale * 2))
        scale *= 2;
    return scale;
}

QImage DecodeReducedJpeg(const IMAGEBUFFER& picture, QSize cover, QSize* fullSize) {
    *fullSize = QSize();
    if (picture.nDataLen == 0 || cover.isEmpty())
        return {};
    const std::unique_ptr<void, decltype(&tjDestroy)> decoder(tjInitDecompress(), &tjDestroy);
    if (!decoder)
        return {};
    // Bytes left in the file are read now; those that cannot be read do not decode.
    const PictureBytes loaded = LoadPictureBytes(picture);
    const auto* bytes = reinterpret_cast<const unsigned char*>(loaded.data.data());
    const unsigned long length = loaded.data.size();
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourSpace = 0;
    if (tjDecompressHeader3(decoder.get(), bytes, length, &width, &height, &subsampling,
                            &colourSpace) != 0 ||
        width <= 0 || height <= 0 || colourSpace == TJCS_CMYK || colourSpace == TJCS_YCCK)
        return {};
    const tjscalingfactor factor{1, ReducedJpegScale({width, height}, cover)};
    QImage image(TJSCALED(width, factor), TJSCALED(height, factor),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    // The drawing format's bytes in memory; the decoder sets every alpha to opaque. The fast
    // transform and upsampling show nothing at thumbnail size.
    constexpr int kFormat = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRA : TJPF_ARGB;
    if (tjDecompress2(decoder.get(), bytes, length, image.bits(), image.width(),
                      static_cast<int>(image.bytesPerLine()), image.height(), kFormat,
                      TJFLAG_FASTDCT | TJFLAG_FASTUPSAMPLE) != 0)
        return {};
    *fullSize = QSize(width, height);
    return image;
}

} // namespace kerfan
