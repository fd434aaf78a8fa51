#pragma once

#include "model/PictureAdjustment.h"

#include <QImage>

namespace kerfan {

// The picture as the adjustment shows it: each colour channel through the same table, the
// automatic stretch measured on the picture's own brightness. A neutral adjustment returns the
// picture itself.
QImage AdjustedPicture(const QImage& picture, const PictureAdjustment& adjustment);

// The last picture adjusted, kept: the single picture is drawn again on every step of a drag.
class AdjustedPictureMemo {
public:
    QImage Get(const QImage& picture, const PictureAdjustment& adjustment);

private:
    qint64 m_nSourceKey = 0;
    PictureAdjustment m_adjustment;
    QImage m_adjusted;
};

} // namespace kerfan
