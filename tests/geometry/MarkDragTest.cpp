#include "geometry/MarkDrag.h"
#include "geometry/DrawingLimits.h"
#include "geometry/Zoom.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace kerfan {
namespace {

Arrowhead TriangleCentredAt(GPoint c) {
    return {GPoint{c.x, c.y - 3}, GPoint{c.x - 3, c.y + 2}, GPoint{c.x + 3, c.y + 1}};
}

TEST(MarkDragTest, GrabsTheNearerMarkWithinTheRadius) {
    const Arrowhead m1 = TriangleCentredAt({100, 100});
    const Arrowhead m2 = TriangleCentredAt({320, 100});
    struct Case {
        GPoint pt;
        int grabbed;
    };
    const Case cases[] = {
        {{200, 100}, 1},                                   // 100 from mark 1, 120 from mark 2
        {{210, 100}, 2},                                   // equal distance
        {{230, 100}, 2}, {{100, 249}, 1}, {{100, 251}, 0}, // beyond 150 from both
        {{-60, 100}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GrabMark(c.pt, m1, m2), c.grabbed) << c.pt.x << "," << c.pt.y;
}

TEST(MarkDragTest, DraggedPositionIsRelativeToTheUnmovedMark) {
    struct Case {
        int zoom;
        int screenMove;
        int pictureMove;
    };
    // zoom 2 is three-fold: 30 screen pixels are 10 picture pixels; zoom -1 is half size.
    const Case cases[] = {{2, 30, 10}, {-1, 5, 10}, {0, 7, 7}};
    for (const Case& c : cases) {
        const GPoint otherPicture{300, 200};
        const GPoint movedPicture{100, 200};
        const int f = c.zoom > 0 ? c.zoom + 1 : 1;
        const int d = c.zoom < 0 ? 1 - c.zoom : 1;
        const GPoint otherScreen{1000 + otherPicture.x * f / d, 50 + otherPicture.y * f / d};
        const GPoint movedScreen{1000 + movedPicture.x * f / d + c.screenMove,
                                 50 + movedPicture.y * f / d};
        const GPoint result = DraggedMarkPosition(movedScreen, otherScreen, otherPicture, c.zoom);
        EXPECT_EQ(result, (GPoint{movedPicture.x + c.pictureMove, movedPicture.y})) << c.zoom;
    }
}

TEST(MarkDragTest, ShownWidthFollowsTheStoredWidthRule) {
    EXPECT_DOUBLE_EQ(MarkWidthMillimetres({10, 20}, {13, 24}, 2.5F), 2.0);
    constexpr int kLimit = kMarkCoordinateLimit;
    EXPECT_DOUBLE_EQ(MarkWidthMillimetres({-kLimit, 0}, {kLimit, 0}, 1.0F), 2.0 * kLimit);
    // Beyond the limit a width measures nothing on the picture: no number.
    EXPECT_TRUE(std::isnan(MarkWidthMillimetres({kLimit + 1, 0}, {0, 0}, 1.0F)));
    EXPECT_TRUE(std::isnan(MarkWidthMillimetres({0, 0}, {0, INT_MIN}, 54.656F)));
}

TEST(MarkDragTest, DraggingAgainstAMarkBeyondTheLimitStaysInRange) {
    // The other mark counts as drawn at the limit; at six-fold zoom its screen offset still fits.
    const GPoint moved = DraggedMarkPosition({500, 300}, {900, 300}, {INT_MAX, INT_MIN}, kMaxZoom);
    EXPECT_EQ(moved, (GPoint{kMarkCoordinateLimit - 67, -kMarkCoordinateLimit}));
}

} // namespace
} // namespace kerfan
