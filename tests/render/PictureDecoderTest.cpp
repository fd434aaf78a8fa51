#include "ChangedFile.h"
#include "RenderTestSupport.h"

#include "fs/FilePath.h"

#include "render/PictureDecoder.h"
#include "render/ReducedJpegDecoder.h"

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
    const DecodedPicture thumbnail =
        DecodeThumbnail(*EncodedPicture(Qt::darkBlue, {640, 480}), {200, 150});
    EXPECT_EQ(thumbnail.image.size(), QSize(200, 150));
    EXPECT_EQ(thumbnail.size, QSize(640, 480));
    const DecodedPicture junk = DecodeThumbnail(*BytesPicture("junk"), {200, 150});
    EXPECT_TRUE(junk.image.isNull());
    EXPECT_FALSE(junk.size.isValid());
    EXPECT_EQ(junk.problem.fault, PictureFault::Undecodable);
}

TEST(PictureDecoderTest, HeadersClaimingTooManyPixelsAreRefusedBeforeDecoding) {
    // A progressive decoder allocates for the claimed picture at every scale.
    for (const bool progressive : {false, true}) {
        SCOPED_TRACE(progressive);
        const PictureRef huge = ClaimingPicture({60000, 60000}, progressive);
        ASSERT_TRUE(huge);
        EXPECT_EQ(DecodePicture(*huge).problem.fault, PictureFault::TooLarge);
        const DecodedPicture thumbnail = DecodeThumbnail(*huge, {192, 144});
        EXPECT_EQ(thumbnail.problem.fault, PictureFault::TooLarge);
        EXPECT_TRUE(thumbnail.image.isNull());
        QSize own;
        EXPECT_TRUE(DecodeReducedJpeg(*huge, {192, 144}, &own).isNull());
        EXPECT_FALSE(PictureDecodes(*huge));
        EXPECT_TRUE(PictureSize(*huge).isEmpty());
        EXPECT_TRUE(ReadJpegHeader(*huge).size.isEmpty());
        // Within the limits the same bytes are merely damaged.
        EXPECT_NE(DecodePicture(*ClaimingPicture({640, 480}, progressive)).problem.fault,
                  PictureFault::TooLarge);
    }
}

TEST(PictureDecoderTest, APictureTooLargeToDecodeWholeDecodesReduced) {
    // 6000 x 6000 takes 144 MB at four bytes a pixel; half of it fits.
    const PictureRef large = EncodedPicture(Qt::red, {6000, 6000}, {0, 0, 3000, 6000}, Qt::black);
    const DecodedPicture decoded = DecodePicture(*large);
    ASSERT_TRUE(decoded.problem.Ok());
    EXPECT_EQ(decoded.size, QSize(6000, 6000));
    EXPECT_EQ(decoded.image.size(), QSize(3000, 3000));
    EXPECT_TRUE(Near(decoded.image.pixel(700, 1500), Qt::black));
    EXPECT_TRUE(Near(decoded.image.pixel(2300, 1500), Qt::red));
    EXPECT_TRUE(PictureDecodes(*large));
    EXPECT_EQ(PictureSize(*large), QSize(6000, 6000));
}

TEST(PictureDecoderTest, APictureThatCannotBeReadIsToldFromOneThatDoesNotDecode) {
    const TempDir dir;
    const ComponentList components =
        ReadThenChange(dir, "梁.dat", EncodedPicture(Qt::red, {64, 48})->byData);
    const IMAGEBUFFER& picture = *components.front()->arrPoints.front()->pPicture;
    for (const DecodedPicture& decoded :
         {DecodePicture(picture), DecodeThumbnail(picture, {8, 6})}) {
        EXPECT_EQ(decoded.problem.fault, PictureFault::Unreadable);
        EXPECT_EQ(decoded.problem.readStatus, PictureReadStatus::Changed);
        EXPECT_EQ(decoded.problem.strPath, PathToUtf8(dir / "梁.dat"));
    }
    EXPECT_EQ(DecodePicture(*BytesPicture("junk")).problem.fault, PictureFault::Undecodable);
}

TEST(PictureDecoderTest, JpegsDecodeAtTheSmallestScaleThatCoversTheCell) {
    struct Case {
        QSize full;
        QSize cover;
        int scale;
    };
    const Case cases[] = {
        {{640, 480}, {192, 168}, 2}, // the grid's cell at five columns
        {{640, 480}, {160, 120}, 4},
        {{640, 480}, {161, 120}, 2},
        {{640, 480}, {20, 20}, 8}, // no smaller scale than an eighth
        {{640, 480}, {640, 480}, 1},
        {{640, 480}, {800, 100}, 1}, // larger than the picture: decoded whole, scaled up
        {{641, 481}, {321, 241}, 2}, // the decoder rounds up
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReducedJpegScale(c.full, c.cover), c.scale) << c.cover.width();
}

TEST(PictureDecoderTest, ReducedThumbnailsShowWhatThePictureShows) {
    // A black left half over red: the scaled-down thumbnail keeps both where they were.
    const PictureRef picture = EncodedPicture(Qt::red, {640, 480}, {0, 0, 320, 480}, Qt::black);
    QSize own;
    const QImage reduced = DecodeReducedJpeg(*picture, {192, 168}, &own);
    EXPECT_EQ(reduced.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(own, QSize(640, 480));
    const QImage thumbnail = DecodeThumbnail(*picture, {192, 168}).image;
    ASSERT_EQ(thumbnail.size(), QSize(192, 168));
    EXPECT_EQ(reduced, thumbnail);
    const auto near = [](QRgb pixel, QRgb expected) {
        return qAbs(qRed(pixel) - qRed(expected)) < 12 &&
               qAbs(qGreen(pixel) - qGreen(expected)) < 12 &&
               qAbs(qBlue(pixel) - qBlue(expected)) < 12 && qAlpha(pixel) == 255;
    };
    EXPECT_TRUE(near(thumbnail.pixel(40, 80), qRgb(0, 0, 0)));
    EXPECT_TRUE(near(thumbnail.pixel(150, 80), qRgb(255, 0, 0)));

    // Other formats and damaged JPEGs are left to the general reader.
    const PictureRef png = EncodedPicture(Qt::red, {64, 48}, {}, Qt::black, "png");
    EXPECT_TRUE(DecodeReducedJpeg(*png, {32, 24}, &own).isNull());
    EXPECT_FALSE(own.isValid());
    EXPECT_EQ(DecodeThumbnail(*png, {32, 24}).image.size(), QSize(32, 24));
    const PictureRef cut = BytesPicture(std::string(picture->byData.substr(0, 2000)));
    EXPECT_TRUE(DecodeReducedJpeg(*cut, {192, 168}, &own).isNull());
}

} // namespace
} // namespace kerfan
