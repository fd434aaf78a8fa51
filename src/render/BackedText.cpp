#include "BackedText.h"

#include <QPainter>

namespace kerfan {

namespace {

constexpr int kBackingMargin = 2;
constexpr QRgb kBacking = qRgba(255, 255, 255, 200); // lets the picture show through a little

} // namespace

void DrawBackedText(QPainter& painter, const QRect& band, int flags, const QString& text) {
    if (text.isEmpty())
        return;
    const QRect shown = painter.boundingRect(band, flags, text).intersected(band);
    painter.fillRect(shown.adjusted(-kBackingMargin, 0, kBackingMargin, 0).intersected(band),
                     QColor::fromRgba(kBacking));
    painter.drawText(band, flags, text);
}

} // namespace kerfan
