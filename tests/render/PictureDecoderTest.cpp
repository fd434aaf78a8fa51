#include "RenderTestSupport.h"

#include "render/PictureDecoder.h"

#include <gtest/gtest.h>

namespace kerfan {
namespace {

using namespace test;

TEST(PictureDecoderTest, PicturesForDrawingAreOpaque) {
    // The painter draws no background under a picture, so a transparent part must come white.
    QImage transparent(4, 2, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    transparent.setPixel(0, 0, qRgba(255, 0, 0, 255));
    transparent.setPixel(1, 0, qRgba(0, 0, 255, 128));
    const QImage flat = ForDrawing(transparent);
    EXPECT_EQ(flat.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(flat.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(flat.pixel(3, 1), qRgb(255, 255, 255));
    EXPECT_EQ(qAlpha(flat.pixel(1, 0)), 255);
    EXPECT_NEAR(qRed(flat.pixel(1, 0)), 127, 2);

    QImage grey(3, 3, QImage::Format_Grayscale8);
    grey.fill(100);
    EXPECT_EQ(ForDrawing(grey).pixel(1, 1), qRgb(100, 100, 100));
    EXPECT_TRUE(ForDrawing(QImage()).isNull());
}

TEST(PictureDecoderTest, ThumbnailsDecodeToTheirSizeAndTellThePictures) {
    QSize own;
    const QImage thumbnail =
        DecodeThumbnail(*EncodedPicture(Qt::darkBlue, {640, 480}), {200, 150}, &own);
    EXPECT_EQ(thumbnail.size(), QSize(200, 150));
    EXPECT_EQ(own, QSize(640, 480));
    EXPECT_TRUE(DecodeThumbnail(*BytesPicture("junk"), {200, 150}, &own).isNull());
    EXPECT_FALSE(own.isValid());
}

} // namespace
} // namespace kerfan
