#include "geometry/ThumbnailLayout.h"

#include <gtest/gtest.h>

#include <climits>

namespace kerfan {
namespace {

TEST(ThumbnailLayoutTest, SevenPointsInFiveColumns) {
    const ThumbnailGrid grid = LayoutThumbnails(1000, {640, 480}, 5, 7, {0, 0});
    EXPECT_EQ(grid.cellWidth, 200);
    EXPECT_EQ(grid.rowHeight, 150);
    EXPECT_EQ(grid.bounds, (GRect{0, 0, 1000, 300}));
    ASSERT_EQ(grid.cells.size(), 7U);
    EXPECT_EQ(grid.cells[6], (GRect{200, 150, 400, 300})); // row 2, column 2
    EXPECT_EQ(ThumbnailPictureArea(grid.cells[0]), (GRect{40, 15, 160, 120}));
    EXPECT_EQ(ThumbnailWidthTextRect(grid.cells[0]), (GRect{0, 93, 200, 150}));
    EXPECT_EQ(ThumbnailNameTextRect(grid.cells[0]), (GRect{0, 127, 200, 150}));
}

TEST(ThumbnailLayoutTest, ColumnsFollowTheZoomAndTheOriginMoves) {
    EXPECT_EQ(LayoutThumbnails(1000, {640, 480}, 1, 2, {0, 0}).cells[1],
              (GRect{0, 750, 1000, 1500}));
    const ThumbnailGrid ten = LayoutThumbnails(1000, {640, 480}, 10, 11, {-30, -40});
    EXPECT_EQ(ten.cells[10], (GRect{-30, 35, 70, 110}));
    EXPECT_EQ(ten.bounds, (GRect{-30, -40, 970, 110}));
    EXPECT_EQ(LayoutThumbnails(1000, {640, 480}, 5, 0, {0, 0}).bounds, (GRect{0, 0, 1000, 0}));
}

TEST(ThumbnailLayoutTest, HitTestSelectsOnlyPictureAreas) {
    const GRect bounds{0, 0, 1000, 300};
    struct Case {
        GPoint pt;
        int expected;
    };
    const Case cases[] = {
        {{100, 60}, 0},  {{100, 140}, -1}, // below the picture, on the texts
        {{250, 200}, 6}, {{450, 200}, -1}, // an empty cell after the last point
        {{20, 60}, -1},  {{-5, 60}, -1},   {{1010, 60}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThumbnailHitTest(c.pt, bounds, {640, 480}, 5, 7), c.expected)
            << c.pt.x << "," << c.pt.y;
    EXPECT_EQ(ThumbnailHitTest({100, 60}, bounds, {640, 480}, 5, 0), -1);
}

TEST(ThumbnailLayoutTest, MarksScaleIntoThePictureArea) {
    const GRect area{40, 15, 160, 120};
    EXPECT_EQ(ThumbnailMark(area, {640, 480}, {320, 240}), (GPoint{100, 67}));
    EXPECT_EQ(ThumbnailMark(area, {320, 240}, {320, 240}), (GPoint{160, 120}));
    // Far outside a one-pixel picture: clamped before the scaled offset overflows.
    EXPECT_EQ(ThumbnailMark(area, {1, 1}, {INT_MAX, INT_MIN}), (GPoint{160, 15}));
}

} // namespace
} // namespace kerfan
