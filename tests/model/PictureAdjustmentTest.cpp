#include "model/PictureAdjustment.h"

#include <gtest/gtest.h>

namespace kerfan {
namespace {

TEST(PictureAdjustmentTest, TablesMoveTheLevelsAsEachControlSays) {
    struct Case {
        PictureAdjustment adjustment;
        int level, expected;
    };
    const Case cases[] = {
        {{}, 0, 0},
        {{}, 77, 77}, // neutral changes nothing
        {{}, 255, 255},
        {{50, 0, 100, false}, 100, 164},  // + a quarter of the range
        {{-100, 0, 100, false}, 200, 73}, // - half of it
        {{0, 100, 100, false}, 64, 0},    // doubled about mid grey
        {{0, 100, 100, false}, 160, 192},
        {{0, -100, 100, false}, 10, 128}, // flattened
        {{0, 0, 200, false}, 64, 128},    // gamma 2 lifts the shadows: √0.25
        {{0, 0, 50, false}, 128, 64},
        {{400, 0, 100, false}, 0, 128}, // out of range: clamped to +100, half the range
        {{0, 0, 1, false}, 128, 8},     // gamma clamped to 0.2: 0.5 ^ 5
    };
    for (const Case& c : cases) {
        const LevelTable table = AdjustmentTable(c.adjustment, nullptr);
        EXPECT_NEAR(table[static_cast<std::size_t>(c.level)], c.expected, 1)
            << c.adjustment.nBrightness << " " << c.adjustment.nContrast << " "
            << c.adjustment.nGamma << " at " << c.level;
    }
}

TEST(PictureAdjustmentTest, AutomaticLevelsStretchThePicturesOwnRange) {
    // A dark picture: levels 40 to 80, with a few stray pixels either side.
    LevelHistogram histogram{};
    for (int level = 40; level <= 80; ++level)
        histogram[static_cast<std::size_t>(level)] = 1000;
    histogram[0] = 10;
    histogram[255] = 10;
    EXPECT_EQ(StretchLimits(histogram), (std::pair{40, 80}));
    PictureAdjustment automatic;
    automatic.bAutoLevels = true;
    const LevelTable table = AdjustmentTable(automatic, &histogram);
    EXPECT_EQ(table[40], 0);
    EXPECT_EQ(table[60], 128);
    EXPECT_EQ(table[80], 255);
    EXPECT_EQ(table[0], 0);
    // Nothing to stretch: one level, or no pixels at all.
    LevelHistogram flat{};
    flat[90] = 500;
    EXPECT_EQ(StretchLimits(flat), (std::pair{0, 255}));
    EXPECT_EQ(StretchLimits(LevelHistogram{}), (std::pair{0, 255}));
}

TEST(PictureAdjustmentTest, StatusTextNamesWhatIsNotNeutral) {
    EXPECT_EQ(AdjustmentText({}), "");
    EXPECT_EQ(AdjustmentText({10, 0, 100, false}), "画面调整: 亮度+10");
    EXPECT_EQ(AdjustmentText({0, -5, 120, true}), "画面调整: 对比度-5 伽马1.20 自动色阶");
}

} // namespace
} // namespace kerfan
