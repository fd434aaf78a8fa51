#include "PictureDecoder.h"

#include "model/ImageBuffer.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace kerfan {

namespace {

// Reads straight from the shared bytes; no copy of the picture is made.
QByteArray View(const IMAGEBUFFER& picture) {
    return QByteArray::fromRawData(picture.byData.data(),
                                   static_cast<qsizetype>(picture.byData.size()));
}

// Runs `use` with a reader over the picture's bytes.
template <typename Use> auto WithReader(const IMAGEBUFFER& picture, Use use) {
    QByteArray bytes = View(picture);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return use(reader);
}

} // namespace

QImage DecodePicture(const IMAGEBUFFER& picture) {
    if (picture.nDataLen == 0)
        return {};
    return WithReader(picture, [](QImageReader& reader) { return reader.read(); });
}

QImage DecodeThumbnail(const IMAGEBUFFER& picture, QSize size, QSize* fullSize) {
    if (fullSize)
        *fullSize = QSize();
    if (picture.nDataLen == 0 || size.isEmpty())
        return {};
    return WithReader(picture, [&](QImageReader& reader) {
        const QSize own = reader.size();
        if (fullSize && own.isValid())
            *fullSize = own;
        // Below 50 the JPEG reader takes its fast inverse transform, which no thumbnail shows.
        reader.setQuality(49);
        reader.setScaledSize(size);
        // Formats that cannot decode at a reduced size are scaled by the reader afterwards.
        return reader.read();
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
    return WithReader(picture, [](QImageReader& reader) -> JpegHeader {
        if (reader.format() != "jpeg" || !reader.size().isValid())
            return {};
        if (reader.autoTransform() &&
            reader.transformation() != QImageIOHandler::TransformationNone)
            return {};
        // The JPEG reader names its samples by the image format it decodes them to.
        switch (reader.imageFormat()) {
        case QImage::Format_Grayscale8:
            return {reader.size(), true};
        case QImage::Format_RGB32:
            return {reader.size(), false};
        default:
            return {};
        }
    });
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
