#include "geometry/MarkDrag.h"
#include "geometry/DrawingLimits.h"
#include "geometry/Zoom.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>

namespace kerfan {
namespace {

Arrowhead TriangleCentredAt(GPoint c) {
    return {GPoint{c.x, c.y - 3}, GPoint{c.x - 3, c.y + 2}, GPoint{c.x + 3, c.y + 1}};
}

TEST(MarkDragTest, GrabsOnlyNearAnArrowhead) {
    constexpr std::optional<CaliperMark> kNone;
    struct Case {
        GPoint c2; // mark 1's triangle is centred at (100, 100)
        GPoint pt;
        std::optional<CaliperMark> grabbed;
    };
    const Case cases[] = {
        {{320, 100}, {110, 100}, CaliperMark::First},
        {{320, 100}, {100, 112}, CaliperMark::First}, // on the radius
        {{320, 100}, {100, 113}, kNone},
        {{320, 100}, {175, 100}, kNone}, // 75 away: a slip here once moved a reading
        {{320, 100}, {315, 95}, CaliperMark::Second},
        // Marks closer than two radii: never farther than halfway to the other mark.
        {{110, 100}, {104, 100}, CaliperMark::First},
        {{110, 100}, {105, 100}, CaliperMark::Second}, // halfway: the second, as on any tie
        {{110, 100}, {100, 106}, kNone},
        {{110, 100}, {116, 100}, kNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GrabMark(c.pt, TriangleCentredAt({100, 100}), TriangleCentredAt(c.c2)), c.grabbed)
            << c.pt.x << "," << c.pt.y;
}

constexpr GSize kPicture{640, 480};

TEST(MarkDragTest, PointerStepsAddUpAtTheScreensScale) {
    struct Case {
        int zoom;
        int screenMove;
        int pictureMove;
    };
    // zoom 2 is three-fold: 30 screen pixels are 10 picture pixels; zoom -1 is half size.
    const Case cases[] = {{2, 30, 10}, {-1, 5, 10}, {0, 7, 7}};
    for (const Case& c : cases) {
        MarkDrag drag = StartMarkDrag(CaliperMark::Second, {100, 200}, kPicture, c.zoom);
        EXPECT_FALSE(drag.bMoved);
        // One pixel at a time: steps smaller than a picture pixel are not lost.
        for (int i = 0; i < c.screenMove; ++i)
            MoveMarkDrag(drag, {1, 0}, kPicture);
        EXPECT_TRUE(drag.bMoved);
        EXPECT_EQ(drag.mark, CaliperMark::Second);
        EXPECT_EQ(DraggedMarkPosition(drag), (GPoint{100 + c.pictureMove, 200})) << c.zoom;
    }
}

TEST(MarkDragTest, DraggedMarkStaysOnThePicture) {
    MarkDrag drag = StartMarkDrag(CaliperMark::First, {200, 240}, kPicture, 0);
    MoveMarkDrag(drag, {-400, 300}, kPicture);
    EXPECT_EQ(DraggedMarkPosition(drag), (GPoint{0, 480})); // edges included
    MoveMarkDrag(drag, {10, -10}, kPicture);                // the first step back leaves the edge
    EXPECT_EQ(DraggedMarkPosition(drag), (GPoint{10, 470}));

    // A stored mark outside the picture is grabbed where it is drawn, on the edge, also when
    // no int would hold it at six-fold zoom.
    drag = StartMarkDrag(CaliperMark::First, {INT_MAX, INT_MIN}, kPicture, kMaxZoom);
    EXPECT_EQ(DraggedMarkPosition(drag), (GPoint{640, 0}));
    MoveMarkDrag(drag, {-12, 12}, kPicture);
    EXPECT_EQ(DraggedMarkPosition(drag), (GPoint{638, 2}));
}

TEST(MarkDragTest, ShownWidthFollowsTheStoredWidthRule) {
    EXPECT_DOUBLE_EQ(MarkWidthMillimetres({10, 20}, {13, 24}, 2.5F), 2.0);
    constexpr int kLimit = kMarkCoordinateLimit;
    EXPECT_DOUBLE_EQ(MarkWidthMillimetres({-kLimit, 0}, {kLimit, 0}, 1.0F), 2.0 * kLimit);
    // Beyond the limit a width measures nothing on the picture: no number.
    EXPECT_TRUE(std::isnan(MarkWidthMillimetres({kLimit + 1, 0}, {0, 0}, 1.0F)));
    EXPECT_TRUE(std::isnan(MarkWidthMillimetres({0, 0}, {0, INT_MIN}, 54.656F)));
}

} // namespace
} // namespace kerfan
