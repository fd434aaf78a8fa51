#include "PictureDecoder.h"

#include "model/ImageBuffer.h"

#include <QBuffer>
#include <QImageReader>

namespace kerfan {

namespace {

// Reads straight from the shared bytes; no copy of the picture is made.
QByteArray View(const IMAGEBUFFER& picture) {
    return QByteArray::fromRawData(picture.byData.data(),
                                   static_cast<qsizetype>(picture.byData.size()));
}

// Runs `use` with a reader over the picture's bytes.
template <typename Use>
auto WithReader(const IMAGEBUFFER& picture, Use use) {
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
        reader.setScaledSize(size);
        QImage image = reader.read();
        // Readers that cannot scale while decoding give the full picture.
        if (!image.isNull() && image.size() != size)
            image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return image;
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

QImage ForDrawing(QImage image) {
    switch (image.format()) {
    case QImage::Format_Invalid:
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    default:
        return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
    }
}

} // namespace kerfan
