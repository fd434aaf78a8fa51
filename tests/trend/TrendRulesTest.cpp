/*
 * Tests the small rules behind the trend analysis: moments turned into day numbers, growth rates,
 * and the texts and threshold for changes.
 */
#include "trend/TrendDate.h"
#include "trend/TrendRate.h"
#include "trend/TrendTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace kerfan {
namespace {

TEST(TrendRulesTest, DayNumberReadsOnlyRealMoments) {
    struct Case {
        const char* text;
        std::optional<double> days;
    };
    // Days count from 1970-01-01 with the time as a fraction. 2024-01-01 is day 19723, and 31 + 29
    // days more make 19783.
    const Case cases[] = {
        {"1970-01-01 00:00:00", 0.0},          {"1970-01-02 12:00:00", 1.5},
        {"2024-03-01 00:00:00", 19783.0}, // past a leap day
        {"0000-00-00 00:00:00", std::nullopt}, {"2023-02-29 10:00:00", std::nullopt},
        {"2024-05-02 24:00:00", std::nullopt}, {"2024-05-02", std::nullopt},
        {"2024/05/02 09:00:00", std::nullopt}, {"2024-05-02 09:0a:00", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DayNumber(c.text), c.days) << c.text;
}

TEST(TrendRulesTest, RateIsTheLeastSquaresSlopePerThirtyDays) {
    struct Case {
        const char* what;
        std::vector<TrendSample> samples;
        std::optional<double> rate;
    };
    // Samples are a day and a width. For the scatter, the days lie -45, -15, 15 and 45 from their
    // mean, which gives 4.2 / 4500 per day, times 30 = 0.028. Samples at one moment have no spread
    // in time and so no slope.
    const Case cases[] = {
        {"steady growth", {{0, 0.10}, {30, 0.12}, {60, 0.14}}, 0.02},
        {"two rounds ten days apart", {{100, 0.20}, {110, 0.25}}, 0.15},
        {"scatter around a line", {{0, 0.10}, {30, 0.13}, {60, 0.14}, {90, 0.19}}, 0.028},
        {"no change", {{0, 0.3}, {45, 0.3}}, 0.0},
        {"one sample", {{0, 0.3}}, std::nullopt},
        {"the same moment twice", {{5, 0.3}, {5, 0.4}}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto rate = RatePer30Days(c.samples);
        ASSERT_EQ(rate.has_value(), c.rate.has_value()) << c.what;
        if (rate) {
            EXPECT_NEAR(*rate, *c.rate, 1e-9) << c.what;
        }
    }
}

TEST(TrendRulesTest, ChangesShowTheirSign) {
    EXPECT_EQ(ChangeText(0.05), "+0.05");
    EXPECT_EQ(ChangeText(-0.01), "-0.01");
    EXPECT_EQ(ChangeText(0.0), "0.00");
    // The sign follows the rounded text, so a value that rounds to zero carries none.
    EXPECT_EQ(ChangeText(0.001), "0.00");
    EXPECT_EQ(ChangeText(-0.0), "0.00");
    EXPECT_EQ(PercentText(-0.04), "0.0");
    EXPECT_EQ(ChangeText(std::nullopt), "");
    EXPECT_EQ(PercentText(27.777), "+27.8");
    EXPECT_EQ(RateText(0.0125), "+0.013");
    // A difference of two widths need not match 0.05 to the last bit; reaching the threshold is
    // enough.
    EXPECT_TRUE(ReachesThreshold(0.23 - 0.18, 0.05));
    EXPECT_FALSE(ReachesThreshold(0.04, 0.05));
}

} // namespace
} // namespace kerfan
