#include "encoding/Numeric.h"
#include "model/Compotent.h"
#include "model/ImageInfo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kerfan {
namespace {

TEST(NumericTest, RoundToRoundsHalvesAwayFromZero) {
    struct Case {
        double x;
        int n;
        double expected;
    };
    for (const Case& c :
         {Case{2.125, 2, 2.13}, Case{-2.125, 2, -2.13}, Case{0.5, 0, 1.0}, Case{-0.5, 0, -1.0},
          Case{0.0, 2, 0.0}, Case{10.0498753, 2, 10.05}, Case{1234.5, -2, 1200.0}}) {
        EXPECT_DOUBLE_EQ(RoundTo(c.x, c.n), c.expected) << c.x << " to " << c.n;
    }
}

TEST(NumericTest, IntPowerHandlesNegativeAndZeroExponents) {
    EXPECT_DOUBLE_EQ(IntPower(10.0, 3), 1000.0);
    EXPECT_DOUBLE_EQ(IntPower(-3.0, 2), 9.0);
    EXPECT_DOUBLE_EQ(IntPower(2.0, -2), 0.25);
    EXPECT_DOUBLE_EQ(IntPower(7.0, 0), 1.0);
    EXPECT_DOUBLE_EQ(IntPower(2.0, -2147483647 - 1), 0.0);
}

TEST(NumericTest, ThresholdIsExclusive) {
    EXPECT_FALSE(HoldsValue(1e-6));
    EXPECT_TRUE(HoldsValue(1.1e-6));
    EXPECT_FALSE(HoldsValue(-5.0));
}

TEST(NumericTest, PointWidthAndMillimetres) {
    IMAGEINFO point;
    point.nX1 = 10;
    point.nY1 = 20;
    point.nX2 = 13;
    point.nY2 = 24;
    point.UpdateWidth();
    EXPECT_FLOAT_EQ(point.fWidthPx, 5.0F);
    EXPECT_NEAR(WidthMillimetres(point.fWidthPx, static_cast<float>(kDefaultScale)), 0.0915, 1e-4);
    // Extreme coordinates must not overflow.
    EXPECT_GT(MarkDistance(-2147483647 - 1, 0, 2147483647, 0), 4.2e9F);
}

TEST(NumericTest, TestTypeWords) {
    EXPECT_STREQ(TestTypeText(0), "监测");
    EXPECT_STREQ(TestTypeText(1), "检测");
    EXPECT_STREQ(TestTypeText(2), "无测宽");
    EXPECT_STREQ(TestTypeText(-1), "无测宽");
}

} // namespace
} // namespace kerfan
