#include "AdjustedPicture.h"

namespace kerfan {

namespace {

LevelHistogram BrightnessHistogram(const QImage& rgb) {
    LevelHistogram histogram{};
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            ++histogram[static_cast<std::size_t>(qGray(line[x]))];
    }
    return histogram;
}

LevelHistogram GreyHistogram(const QImage& grey) {
    LevelHistogram histogram{};
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            ++histogram[line[x]];
    }
    return histogram;
}

} // namespace

QImage AdjustedPicture(const QImage& picture, const PictureAdjustment& adjustment) {
    if (picture.isNull() || adjustment.IsNeutral())
        return picture;
    if (picture.format() == QImage::Format_Grayscale8) {
        QImage grey = picture.copy();
        const LevelHistogram histogram =
            adjustment.bAutoLevels ? GreyHistogram(grey) : LevelHistogram{};
        const LevelTable table = AdjustmentTable(adjustment, &histogram);
        for (int y = 0; y < grey.height(); ++y) {
            uchar* line = grey.scanLine(y);
            for (int x = 0; x < grey.width(); ++x)
                line[x] = table[line[x]];
        }
        return grey;
    }
    QImage rgb = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                   : QImage::Format_RGB32);
    rgb.detach();
    const LevelHistogram histogram =
        adjustment.bAutoLevels ? BrightnessHistogram(rgb) : LevelHistogram{};
    const LevelTable table = AdjustmentTable(adjustment, &histogram);
    for (int y = 0; y < rgb.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(rgb.scanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(table[static_cast<std::size_t>(qRed(p))],
                            table[static_cast<std::size_t>(qGreen(p))],
                            table[static_cast<std::size_t>(qBlue(p))], qAlpha(p));
        }
    }
    return rgb;
}

QImage AdjustedPictureMemo::Get(const QImage& picture, const PictureAdjustment& adjustment) {
    if (adjustment.IsNeutral())
        return picture;
    if (picture.cacheKey() != m_nSourceKey || !(adjustment == m_adjustment) ||
        m_adjusted.isNull()) {
        m_adjusted = AdjustedPicture(picture, adjustment);
        m_nSourceKey = picture.cacheKey();
        m_adjustment = adjustment;
    }
    return m_adjusted;
}

} // namespace kerfan
