#include "ReducedJpegDecoder.h"

#include "model/ImageBuffer.h"
#include "model/PictureBytes.h"

#include <turbojpeg.h>

#include <memory>
#include <utility>
#include <vector>

namespace kerfan {

namespace {

// A picture of the gauge at full size, several times over.
constexpr std::size_t kKeptDecodeBytes = std::size_t{4} << 20;

} // namespace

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

QImage DecodeReducedJpeg(const IMAGEBUFFER& picture, QSize size, QSize* fullSize) {
    *fullSize = QSize();
    if (picture.nDataLen == 0 || size.isEmpty())
        return {};
    // One decoder per thread, made once: thumbnails come by the hundred.
    thread_local const std::unique_ptr<void, decltype(&tjDestroy)> decoder(tjInitDecompress(),
                                                                           &tjDestroy);
    if (!decoder)
        return {};
    // Bytes left in the file are read now; those that cannot be read do not decode.
    const PictureBytes loaded = LoadPictureBytes(picture);
    const auto* jpeg = reinterpret_cast<const unsigned char*>(loaded.data.data());
    // The decoder takes the length as an unsigned long, which has 32 bits on Windows.
    if (!std::in_range<unsigned long>(loaded.data.size()))
        return {};
    const auto length = static_cast<unsigned long>(loaded.data.size());
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourSpace = 0;
    if (tjDecompressHeader3(decoder.get(), jpeg, length, &width, &height, &subsampling,
                            &colourSpace) != 0 ||
        width <= 0 || height <= 0 || colourSpace == TJCS_CMYK || colourSpace == TJCS_YCCK)
        return {};
    const tjscalingfactor factor{1, ReducedJpegScale({width, height}, size)};
    const int reducedWidth = TJSCALED(width, factor);
    const int reducedHeight = TJSCALED(height, factor);
    const std::size_t bytesPerLine = std::size_t(reducedWidth) * 4;
    const std::size_t bytes = bytesPerLine * std::size_t(reducedHeight);
    // Decoded into memory each thread keeps, so that only the thumbnail itself is new memory;
    // an unusually large decode gets its own.
    thread_local std::vector<unsigned char> kept;
    std::vector<unsigned char> own;
    std::vector<unsigned char>& decoded = bytes <= kKeptDecodeBytes ? kept : own;
    if (decoded.size() < bytes)
        decoded.resize(bytes);
    // The drawing format's bytes in memory; the decoder sets every alpha to opaque. The fast
    // transform and upsampling show nothing at thumbnail size.
    constexpr int kFormat = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRA : TJPF_ARGB;
    if (tjDecompress2(decoder.get(), jpeg, length, decoded.data(), reducedWidth,
                      static_cast<int>(bytesPerLine), reducedHeight, kFormat,
                      TJFLAG_FASTDCT | TJFLAG_FASTUPSAMPLE) != 0)
        return {};
    *fullSize = QSize(width, height);
    const QImage reduced(decoded.data(), reducedWidth, reducedHeight,
                         static_cast<qsizetype>(bytesPerLine), QImage::Format_ARGB32_Premultiplied);
    return reduced.size() == size
               ? reduced.copy()
               : reduced.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace kerfan
