#include "RulerPainter.h"

#include "OverlayColours.h"

#include "geometry/Ruler.h"

#include <QFontMetrics>
#include <QPainter>

namespace kerfan {

void DrawRuler(QPainter& painter, int zoom, GPoint start, GPoint end, float scale) {
    const QPen textPen = painter.pen();
    const int ascent = QFontMetrics(painter.font(), painter.device()).ascent();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(kRulerColour), 1));
    painter.drawLine(start.x, start.y, end.x, end.y);
    const std::vector<RulerTick> ticks = RulerTicks(zoom, start.x, end.x, scale);
    for (const RulerTick& tick : ticks)
        painter.drawLine(tick.x, start.y - tick.length, tick.x, start.y);
    painter.setPen(textPen);
    painter.setBackgroundMode(Qt::TransparentMode);
    for (const RulerTick& tick : ticks) {
        if (tick.labelled)
            painter.drawText(QPoint(tick.x + kRulerLabelDx, start.y + kRulerLabelDy + ascent),
                             QString::number(tick.label));
    }
    painter.restore();
}

} // namespace kerfan
