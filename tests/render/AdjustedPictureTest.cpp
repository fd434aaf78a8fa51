#include "render/AdjustedPicture.h"

#include <gtest/gtest.h>

namespace kerfan {
namespace {

// A dark picture: its left half at level 40, its right half at 80.
QImage Dark(QImage::Format format) {
    QImage image(20, 10, format);
    image.fill(QColor(40, 40, 40));
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            image.setPixelColor(x, y, QColor(80, 80, 80));
    return image;
}

TEST(AdjustedPictureTest, EveryFormatIsStretchedByItsOwnLevels) {
    PictureAdjustment automatic;
    automatic.bAutoLevels = true;
    for (const QImage::Format format :
         {QImage::Format_Grayscale8, QImage::Format_RGB32, QImage::Format_RGB888}) {
        const QImage source = Dark(format);
        const QImage shown = AdjustedPicture(source, automatic);
        EXPECT_EQ(shown.size(), source.size());
        EXPECT_EQ(qGray(shown.pixel(0, 0)), 0) << format;
        EXPECT_EQ(qGray(shown.pixel(19, 9)), 255) << format;
        EXPECT_EQ(qGray(source.pixel(0, 0)), 40) << "the source stays as it was";
    }
}

TEST(AdjustedPictureTest, NeutralShowsThePictureItselfAndTheMemoKeepsTheLast) {
    const QImage source = Dark(QImage::Format_RGB32);
    EXPECT_EQ(AdjustedPicture(source, {}).cacheKey(), source.cacheKey());
    AdjustedPictureMemo memo;
    const PictureAdjustment brighter{20, 0, 100, false};
    const qint64 first = memo.Get(source, brighter).cacheKey();
    EXPECT_EQ(memo.Get(source, brighter).cacheKey(), first);
    EXPECT_NE(memo.Get(source, {30, 0, 100, false}).cacheKey(), first);
    EXPECT_EQ(qRed(memo.Get(source, brighter).pixel(0, 0)), 40 + 26);
}

} // namespace
} // namespace kerfan
