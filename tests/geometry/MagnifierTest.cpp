#include "geometry/Magnifier.h"

#include <gtest/gtest.h>

namespace kerfan {
namespace {

TEST(MagnifierTest, TipPixelLiesInTheMiddle) {
    const GRect source = MagnifierSource({100, 40});
    EXPECT_EQ(source, (GRect{88, 28, 113, 53}));
    EXPECT_EQ(source.Width() * kMagnifierFactor, kMagnifierSide);
    // Beyond the picture's edge the loupe shows what lies there: nothing is shifted.
    EXPECT_EQ(MagnifierSource({0, 0}).left, -12);
}

TEST(MagnifierTest, LoupeStaysBesideThePointerAndInTheWindow) {
    const GRect client{0, 0, 800, 600};
    struct Case {
        GPoint pointer;
        GPoint topLeft;
    };
    const Case cases[] = {
        {{100, 100}, {124, 124}},
        {{700, 100}, {700 - 24 - kMagnifierSide, 124}}, // no room on the right
        {{100, 550}, {124, 550 - 24 - kMagnifierSide}}, // no room below
        {{700, 550}, {526, 376}},
        {{-30, -30}, {-6, -6}}, // a pointer left of and above the window
    };
    for (const Case& c : cases) {
        const GRect place = MagnifierPlace(c.pointer, client);
        EXPECT_EQ((GPoint{place.left, place.top}), c.topLeft) << c.pointer.x << "," << c.pointer.y;
        EXPECT_FALSE(place.Contains(c.pointer));
    }
}

} // namespace
} // namespace kerfan
