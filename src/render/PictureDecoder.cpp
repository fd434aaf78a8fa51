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

} // namespace

QImage DecodePicture(const IMAGEBUFFER& picture) {
    if (picture.nDataLen == 0)
        return {};
    QByteArray bytes = View(picture);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    return image;
}

QSize PictureSize(const IMAGEBUFFER& picture) {
    if (picture.nDataLen == 0)
        return {};
    QByteArray bytes = View(picture);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    return size.isValid() ? size : QSize();
}

} // namespace kerfan
