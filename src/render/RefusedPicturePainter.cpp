#include "RefusedPicturePainter.h"

#include <QPainter>

namespace kerfan {

void DrawRefusedPicture(QPainter& painter, const QRect& area, PictureFault fault) {
    if (fault != PictureFault::TooLarge)
        return;
    // In the upper half, clear of a ruler across the middle.
    painter.save();
    painter.setPen(Qt::darkGray);
    painter.drawText(QRect(area.left(), area.top(), area.width(), area.height() / 2),
                     Qt::AlignCenter | Qt::TextWordWrap, QString::fromUtf8(kPictureTooLargeText));
    painter.restore();
}

} // namespace kerfan
