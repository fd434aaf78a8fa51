#include "geometry/Ruler.h"
#include "geometry/DrawingLimits.h"
#include "geometry/Zoom.h"
#include "model/Compotent.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace kerfan {
namespace {

TEST(RulerTest, MillimetreTicksAtZoomZero) {
    const auto ticks = RulerTicks(0, 180, 820, 54.656F);
    ASSERT_EQ(ticks.size(), 12U); // 0..11 mm within 640 px
    EXPECT_EQ(ticks[0], (RulerTick{180, 12, true, 0}));
    EXPECT_EQ(ticks[1], (RulerTick{234, 4, false, 1}));
    EXPECT_EQ(ticks[5], (RulerTick{453, 8, false, 5}));
    EXPECT_EQ(ticks[10], (RulerTick{726, 12, true, 10}));
}

TEST(RulerTest, TenthMillimetreTicksWhenZoomedIn) {
    const auto ticks = RulerTicks(1, -140, 1140, 50.0F); // 10 px per tenth
    EXPECT_NEAR(RulerTickSpacing(1, 50.0F), 10.0, 1e-9);
    // Ticks left of the window are not drawn but counted: the first drawn one is i = 14.
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks[0], (RulerTick{0, 2, false, 1}));
    EXPECT_EQ(ticks[6], (RulerTick{60, 4, true, 2}));     // i = 20
    EXPECT_EQ(ticks[36], (RulerTick{360, 8, true, 5}));   // i = 50
    EXPECT_EQ(ticks[86], (RulerTick{860, 12, true, 10})); // i = 100
    EXPECT_EQ(ticks.back().x, 1140);
}

TEST(RulerTest, ReducedZoomKeepsMillimetreTicks) {
    EXPECT_DOUBLE_EQ(RulerTickSpacing(-2, 54.0F), 18.0);
    const auto ticks = RulerTicks(-2, 0, 36, 54.0F);
    ASSERT_EQ(ticks.size(), 3U);
    EXPECT_EQ(ticks[2].x, 36);
}

TEST(RulerTest, ScalesThatCannotBeDrawnGiveTheDefaultsTicks) {
    // No float holds 1e300, so it reads as infinity, like +inf; 2e-6 would want ~10^8 ticks.
    const float undrawable[] = {HUGE_VALF,    static_cast<float>(1e300), 2e-6F, 4.99F, 0.0F,
                                std::nanf("")};
    for (const int zoom : {kMinZoom, 0, 1, kMaxZoom}) {
        const auto expected = RulerTicks(zoom, -1420, 2420, static_cast<float>(kDefaultScale));
        for (const float scale : undrawable) {
            EXPECT_FALSE(IsDrawableScale(scale)) << scale;
            EXPECT_EQ(RulerTicks(zoom, -1420, 2420, scale), expected) << zoom << " " << scale;
        }
    }
    EXPECT_TRUE(IsDrawableScale(kMinDrawableScale));
    EXPECT_EQ(DrawingScale(60.0F), 60.0F);
}

TEST(RulerTest, TheFinestDrawableRulerHasATickPerPixelAtMost) {
    const auto ticks = RulerTicks(1, 0, 1000, kMinDrawableScale);
    EXPECT_EQ(ticks.size(), 1001U);
    EXPECT_EQ(ticks.back(), (RulerTick{1000, 12, true, 100}));
}

TEST(RulerTest, AScaleBeyondTheRulerGivesItsStartTickOnly) {
    // The second tick would lie beyond what an int holds.
    const auto ticks = RulerTicks(kMaxZoom, 2147483000, 2147483647, FLT_MAX);
    ASSERT_EQ(ticks.size(), 1U);
    EXPECT_EQ(ticks[0], (RulerTick{2147483000, 12, true, 0}));
}

} // namespace
} // namespace kerfan
