#include "RenderTestSupport.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <cstdlib>

namespace kerfan::test {

PictureRef EncodedPicture(QColor colour, QSize size, QRect marker, QColor markerColour,
                          const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    if (!marker.isEmpty()) {
        QPainter painter(&image);
        painter.fillRect(marker, markerColour);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(95);
    if (!writer.write(image))
        return nullptr;
    return std::make_shared<const IMAGEBUFFER>(bytes.toStdString());
}

PictureRef BytesPicture(std::string bytes) {
    return std::make_shared<const IMAGEBUFFER>(std::move(bytes));
}

PictureRef ClaimingPicture(QSize claimed, bool progressive) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    // The frame header: marker, length, precision, then height and width, big-endian.
    const qsizetype frame = bytes.indexOf(progressive ? "\xFF\xC2" : "\xFF\xC0");
    if (frame < 0)
        return nullptr;
    const auto put = [&](qsizetype at, int value) {
        bytes[at] = static_cast<char>(value >> 8);
        bytes[at + 1] = static_cast<char>(value & 0xFF);
    };
    put(frame + 5, claimed.height());
    put(frame + 7, claimed.width());
    return std::make_shared<const IMAGEBUFFER>(bytes.toStdString());
}

QImage Canvas(int width, int height, qreal dpr) {
    QImage canvas(qRound(width * dpr), qRound(height * dpr), QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(dpr);
    canvas.fill(Qt::white);
    return canvas;
}

QFont TestFont() {
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(16);
    return font;
}

int CountPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test) {
    const QRect inside = area.intersected(image.rect());
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

bool Near(QRgb pixel, QColor colour, int tolerance) {
    return std::abs(qRed(pixel) - colour.red()) <= tolerance &&
           std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

} // namespace kerfan::test
