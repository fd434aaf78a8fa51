#include "PictureDecoder.h"

#include "ReducedJpegDecoder.h"

#include "model/ImageBuffer.h"
#include "model/PictureBytes.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

namespace kerfan {

namespace {

// Runs `use` with a reader over the picture's bytes, read straight from where they are kept.
// Bytes that cannot be read give an empty reader, as bytes that do not decode do.
template <typename Use>
auto WithReader(const IMAGEBUFFER& picture, Use use, std::string* scratch = nullptr) {
    const PictureBytes loaded = LoadPictureBytes(picture, scratch);
    QByteArray bytes =
        QByteArray::fromRawData(loaded.data.data(), static_cast<qsizetype>(loaded.data.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return use(reader);
}

// The sample precision and component count of a JPEG's frame header; {0, 0} when there is none.
// The reader decodes four components (CMYK) to colour too, so it cannot tell them.
std::pair<int, int> JpegFrameSamples(std::string_view jpeg) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(jpeg[at]); };
    std::size_t at = 2; // past the start of image
    while (at + 4 <= jpeg.size() && byte(at) == 0xFF) {
        const unsigned char marker = byte(at + 1);
        if (marker == 0xFF) { // fill
            ++at;
            continue;
        }
        const std::size_t length = std::size_t{byte(at + 2)} << 8 | byte(at + 3);
        // Start of frame: C0 to CF but for the Huffman table (C4), arithmetic coding conditions
        // (CC) and the JPG extension (C8).
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
            return at + 10 <= jpeg.size() ? std::pair{int{byte(at + 4)}, int{byte(at + 9)}}
                                          : std::pair{0, 0};
        if (marker == 0xD9 || marker == 0xDA || length < 2)
            break;
        at += 2 + length;
    }
    return {0, 0};
}

QImage DecodeWhole(const IMAGEBUFFER& picture, std::string* scratch) {
    if (picture.nDataLen == 0)
        return {};
    return WithReader(
        picture, [](QImageReader& reader) { return reader.read(); }, scratch);
}

} // namespace

QImage DecodePicture(const IMAGEBUFFER& picture) {
    return DecodeWhole(picture, nullptr);
}

QImage DecodePictureInPass(const IMAGEBUFFER& picture) {
    thread_local std::string scratch;
    return DecodeWhole(picture, &scratch);
}

QImage DecodeThumbnail(const IMAGEBUFFER& picture, QSize size, QSize* fullSize) {
    if (fullSize)
        *fullSize = QSize();
    if (picture.nDataLen == 0 || size.isEmpty())
        return {};
    QSize jpegSize;
    if (QImage reduced = DecodeReducedJpeg(picture, size, &jpegSize); !reduced.isNull()) {
        if (fullSize)
            *fullSize = jpegSize;
        return reduced;
    }
    return WithReader(picture, [&](QImageReader& reader) {
        const QSize own = reader.size();
        if (fullSize && own.isValid())
            *fullSize = own;
        // What the reduced decode leaves: CMYK JPEGs, damaged bytes, other formats.
        // Below 50 the JPEG reader takes its fast inverse transform, which no thumbnail shows.
        reader.setQuality(49);
        reader.setScaledSize(size);
        return reader.read();
    });
}

bool PictureDecodes(const IMAGEBUFFER& picture) {
    if (picture.nDataLen == 0)
        return false;
    return WithReader(picture, [](QImageReader& reader) {
        const QSize own = reader.size();
        if (own.isValid())
            reader.setScaledSize(
                QSize(std::max(1, own.width() / 8), std::max(1, own.height() / 8)));
        reader.setQuality(49);
        return !reader.read().isNull();
    });
}

QSize PictureSize(const IMAGEBUFFER& picture) {
    if (picture.nDataLen == 0)
        return {};
    return WithReader(picture, [](QImageReader& reader) {
        const QSize size = reader.size();
        return size.isValid() ? size : QSize();
    });
}

JpegHeader ReadJpegHeader(const IMAGEBUFFER& picture) {
    if (picture.nDataLen == 0)
        return {};
    const QSize size = WithReader(picture, [](QImageReader& reader) {
        const bool turned = reader.autoTransform() &&
                            reader.transformation() != QImageIOHandler::TransformationNone;
        return reader.format() == "jpeg" && !turned && reader.size().isValid() ? reader.size()
                                                                               : QSize();
    });
    const auto [precision, components] = JpegFrameSamples(LoadPictureBytes(picture).data);
    if (size.isEmpty() || precision != 8 || (components != 1 && components != 3))
        return {};
    return {size, components == 1};
}

QImage ForDrawing(QImage image) {
    if (image.isNull() || image.format() == QImage::Format_ARGB32_Premultiplied)
        return image;
    if (!image.hasAlphaChannel())
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage opaque(image.size(), QImage::Format_ARGB32_Premultiplied);
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, image);
    return opaque;
}

} // namespace kerfan
