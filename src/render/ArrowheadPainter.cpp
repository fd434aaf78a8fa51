#include "ArrowheadPainter.h"

#include "OverlayColours.h"

#include <QPainter>
#include <QPoint>

namespace kerfan {

namespace {

void FillTriangle(QPainter& painter, const Arrowhead& triangle) {
    const QPoint points[3] = {{triangle[0].x, triangle[0].y},
                              {triangle[1].x, triangle[1].y},
                              {triangle[2].x, triangle[2].y}};
    painter.drawPolygon(points, 3, Qt::OddEvenFill);
}

} // namespace

void FillArrowheads(QPainter& painter, const ArrowheadPair& marks) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kArrowheadColour));
    FillTriangle(painter, marks.mark1);
    FillTriangle(painter, marks.mark2);
    painter.restore();
}

} // namespace kerfan
