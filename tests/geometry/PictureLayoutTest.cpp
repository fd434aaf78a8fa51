#include "geometry/PictureLayout.h"
#include "geometry/Zoom.h"

#include <gtest/gtest.h>

#include <climits>

namespace kerfan {
namespace {

const GRect kClient{0, 0, 1000, 700};
const GSize kPicture{640, 480};

TEST(PictureLayoutTest, PictureRectangleAtEachZoom) {
    struct Case {
        int zoom;
        GRect expected;
    };
    const Case cases[] = {
        {-2, {393, 270, 607, 430}}, // a third: 640 - 2 * trunc(0.5 * 640 * 2 / 3) wide
        {-1, {340, 230, 660, 470}},   {0, {180, 110, 820, 590}},
        {1, {-140, -130, 1140, 830}}, {5, {-1420, -1090, 2420, 1790}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayoutPicture(kClient, kPicture, c.zoom), c.expected) << c.zoom;
    // Odd client sizes halve toward zero.
    EXPECT_EQ(LayoutPicture({0, 0, 1001, 701}, {641, 481}, 0), (GRect{180, 110, 821, 591}));
}

TEST(PictureLayoutTest, TextBlockUnderThePictureOrAtTheWindowsFoot) {
    struct Case {
        int zoom;
        GRect expected;
        int lineHeight;
    };
    const Case cases[] = {
        {0, {180, 470, 820, 590}, 30},
        {1, {0, 525, 1000, 700}, 43},   // the picture overflows the window both ways
        {-1, {340, 350, 660, 470}, 30}, // g = height / (1 - D)
    };
    for (const Case& c : cases) {
        const GRect block = TextBlock(kClient, LayoutPicture(kClient, kPicture, c.zoom), c.zoom);
        EXPECT_EQ(block, c.expected) << c.zoom;
        EXPECT_EQ(TextLineHeight(block), c.lineHeight) << c.zoom;
    }
}

TEST(PictureLayoutTest, MarksArePlacedScaledAndClampedOntoTheEdge) {
    const GRect zoom0 = LayoutPicture(kClient, kPicture, 0);
    EXPECT_EQ(PlaceMark(zoom0, kPicture, 0, {100, 200}), (GPoint{280, 310}));
    const GRect zoom2 = LayoutPicture(kClient, kPicture, 2);
    EXPECT_EQ(PlaceMark(zoom2, kPicture, 2, {100, 200}),
              (GPoint{zoom2.left + 300, zoom2.top + 600}));
    const GRect half = LayoutPicture(kClient, kPicture, -1);
    EXPECT_EQ(PlaceMark(half, kPicture, -1, {101, 201}), (GPoint{half.left + 50, half.top + 100}));

    // Marks however far outside land on the picture's edge, at every zoom.
    for (const int zoom : {kMinZoom, 0, kMaxZoom}) {
        const GRect picture = LayoutPicture(kClient, kPicture, zoom);
        EXPECT_EQ(PlaceMark(picture, kPicture, zoom, {INT_MAX, INT_MIN}),
                  (GPoint{picture.right, picture.top}))
            << zoom;
        EXPECT_EQ(PlaceMark(picture, kPicture, zoom, {INT_MIN, INT_MAX}),
                  (GPoint{picture.left, picture.bottom}))
            << zoom;
    }

    EXPECT_EQ(ClampToRect({2000, -5}, zoom0), (GPoint{820, 110}));
    EXPECT_EQ(ClampToRect({500, 300}, zoom0), (GPoint{500, 300}));
    EXPECT_EQ(LayoutSize({0, 300}), (GSize{640, 480}));
    EXPECT_EQ(LayoutSize({320, 240}), (GSize{320, 240}));
    // Sizes only a damaged header claims.
    for (const GSize claimed : {GSize{-640, 480}, GSize{65536, 480}, GSize{1, 65535},
                                GSize{INT_MAX, INT_MAX}, GSize{1700, 100}})
        EXPECT_EQ(LayoutSize(claimed), (GSize{640, 480})) << claimed.width << "x" << claimed.height;
    EXPECT_EQ(LayoutSize({1600, 100}), (GSize{1600, 100}));
}

TEST(PictureLayoutTest, MarkSize) {
    EXPECT_EQ(MarkSizeFor(640), 15);
    EXPECT_EQ(MarkSizeFor(150), 10);
    EXPECT_EQ(MarkSizeFor(20), 3);
}

TEST(PictureLayoutTest, PointButtonsSitInTheRightTenth) {
    EXPECT_EQ(PrevPointButtonRect(1000, 700), (GRect{900, 46, 1000, 140}));
    EXPECT_EQ(NextPointButtonRect(1000, 700), (GRect{900, 140, 1000, 233}));
    EXPECT_EQ(PrevPointButtonRect(999, 29), (GRect{899, 1, 999, 5}));
}

TEST(PictureLayoutTest, ZoomScaleAndUnscaleInIntegers) {
    struct Case {
        int zoom;
        int numerator;
        int denominator;
        int scaled100;
        int unscaled30;
    };
    const Case cases[] = {{-2, 1, 3, 33, 90},
                          {-1, 1, 2, 50, 60},
                          {0, 1, 1, 100, 30},
                          {2, 3, 1, 300, 10},
                          {5, 6, 1, 600, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(ZoomFactor(c.zoom).numerator, c.numerator);
        EXPECT_EQ(ZoomFactor(c.zoom).denominator, c.denominator);
        EXPECT_EQ(ZoomScale(100, c.zoom), c.scaled100);
        EXPECT_EQ(ZoomUnscale(30, c.zoom), c.unscaled30);
    }
    EXPECT_EQ(ThumbnailColumns(kMinThumbZoom), 10);
    EXPECT_EQ(ThumbnailColumns(kMaxThumbZoom), 1);
}

} // namespace
} // namespace kerfan
