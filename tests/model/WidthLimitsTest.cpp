#include "model/WidthLimits.h"
#include "model/Compotent.h"
#include "model/WidthLimitsText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kerfan {
namespace {

// A point of width `widthPx` pixels, its marks that far apart, with a picture.
std::shared_ptr<IMAGEINFO> Point(float widthPx, bool withPicture = true) {
    auto point = std::make_shared<IMAGEINFO>();
    point->nX1 = 10;
    point->nX2 = 10 + static_cast<int>(widthPx);
    point->fWidthPx = widthPx;
    if (withPicture)
        point->pPicture = std::make_shared<const IMAGEBUFFER>(std::string("picture"));
    return point;
}

COMPOTENT Component(std::initializer_list<std::shared_ptr<IMAGEINFO>> points, int testType = 0) {
    COMPOTENT component;
    component.nTestType = testType;
    component.fScale = 100.0F; // 1 px = 0.01 mm
    component.arrPoints.assign(points.begin(), points.end());
    return component;
}

TEST(WidthLimitsTest, ClassesJudgeTheWidthAsShownWithTwoDecimals) {
    const WidthLimits limits; // 0.20 and 0.30
    struct Case {
        double mm;
        int expected;
    };
    const Case cases[] = {
        {0.0, 0},
        {0.2, 0},       // equal to a limit: within it
        {0.2049, 0},    // shown "0.20"
        {0.205, 0},     // shown "0.20": 0.205 lies just below it in binary
        {0.2051, 1},    // shown "0.21"
        {0.2999999, 1}, // shown "0.30": within the second
        {0.3, 1},
        {0.3049, 1},
        {0.306, 2},
        {12.0, 2},
        {std::numeric_limits<double>::infinity(), 2},
        {std::nan(""), kNoWidthClass},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WidthClassOf(limits, c.mm), c.expected) << c.mm;

    const WidthLimits one{{0.1}, DefaultWidthClassColours(2)};
    EXPECT_EQ(WidthClassOf(one, 0.1), 0);
    EXPECT_EQ(WidthClassOf(one, 0.11), 1);
    const WidthLimits four{{0.1, 0.2, 0.3, 0.4}, DefaultWidthClassColours(5)};
    EXPECT_EQ(WidthClassOf(four, 0.25), 2);
    EXPECT_EQ(WidthClassOf(four, 0.41), 4);
}

TEST(WidthLimitsTest, PointsWithoutAWidthMeasurementHaveNoClass) {
    const WidthLimits limits;
    struct Case {
        const char* what;
        int testType;
        std::shared_ptr<IMAGEINFO> point;
        int expected;
    };
    auto unmarked = Point(25.0F);
    unmarked->nX1 = unmarked->nX2 = 0;
    const Case cases[] = {
        {"monitoring", 0, Point(25.0F), 1},
        {"inspection", 1, Point(35.0F), 2},
        {"no width test type", 2, Point(35.0F), kNoWidthClass},
        {"damaged test type", -1, Point(35.0F), kNoWidthClass},
        {"no picture", 0, Point(35.0F, false), kNoWidthClass},
        {"marks never placed", 0, unmarked, kNoWidthClass},
    };
    for (const Case& c : cases) {
        const COMPOTENT component = Component({c.point}, c.testType);
        EXPECT_EQ(PointWidthClass(limits, component, *c.point), c.expected) << c.what;
    }
}

TEST(WidthLimitsTest, AComponentTakesItsWidestJudgedPointsClassAndCountsThoseBeyond) {
    const WidthLimits limits;
    const COMPOTENT mixed =
        Component({Point(10.0F), Point(31.0F), Point(50.0F, false), Point(25.0F), Point(40.0F)});
    EXPECT_EQ(ComponentWidthClass(limits, mixed), 2);
    EXPECT_EQ(CountBeyondLastLimit(limits, mixed), 2); // the one without a picture is not judged

    const COMPOTENT within = Component({Point(20.0F), Point(5.0F)});
    EXPECT_EQ(ComponentWidthClass(limits, within), 0);
    EXPECT_EQ(CountBeyondLastLimit(limits, within), 0);

    EXPECT_EQ(ComponentWidthClass(limits, Component({})), kNoWidthClass);
    EXPECT_EQ(ComponentWidthClass(limits, Component({Point(40.0F)}, 2)), kNoWidthClass);
}

TEST(WidthLimitsTest, ClassColoursDefaultFromGreenToRed) {
    const WidthLimits limits;
    EXPECT_EQ(WidthClassColour(limits, 0), kWithinLimitColour);
    EXPECT_EQ(WidthClassColour(limits, 1), kBetweenLimitsColour);
    EXPECT_EQ(WidthClassColour(limits, 2), kBeyondLimitColour);
    for (std::size_t n = 2; n <= kMaxWidthLimits + 1; ++n) {
        const auto colours = DefaultWidthClassColours(n);
        ASSERT_EQ(colours.size(), n);
        EXPECT_EQ(colours.front(), kWithinLimitColour);
        EXPECT_EQ(colours.back(), kBeyondLimitColour);
    }
}

TEST(WidthLimitsTextTest, TypedLimitsAreReadOrRefusedWithTheReason) {
    using R = WidthLimitsRefusal;
    struct Case {
        const char* text;
        std::vector<double> limits;
        R refusal;
        const char* message;
    };
    const Case cases[] = {
        {"0.2,0.3", {0.2, 0.3}, R::None, ""},
        {" 0.1， 0.2 0.3,0.40 ", {0.1, 0.2, 0.3, 0.4}, R::None, ""},
        {"1", {1.0}, R::None, ""},
        {".5", {0.5}, R::None, ""},
        {"", {}, R::Empty, "请至少填写一个限值"},
        {" , ", {}, R::Empty, "请至少填写一个限值"},
        {"0.2,abc", {}, R::NotANumber, "“abc”不是数字"},
        {"1e-1", {}, R::NotANumber, "“1e-1”不是数字"},
        {"0.2.1", {}, R::NotANumber, "“0.2.1”不是数字"},
        {"-", {}, R::NotANumber, "“-”不是数字"},
        {"-0.2", {}, R::Negative, "限值不能为负数：-0.2"},
        {"0.255", {}, R::TooPrecise, "限值最多两位小数：0.255"},
        {"0.3,0.2", {}, R::NotAscending, "限值须从小到大排列：0.2 不大于前一个限值"},
        {"0.2,0.20", {}, R::NotAscending, "限值须从小到大排列：0.20 不大于前一个限值"},
        {"0.1,0.2,0.3,0.4,0.5", {}, R::TooMany, "最多 4 个限值"},
    };
    for (const Case& c : cases) {
        const ParsedWidthLimits parsed = ParseWidthLimits(c.text);
        EXPECT_EQ(parsed.refusal, c.refusal) << c.text;
        EXPECT_EQ(parsed.arrLimits, c.limits) << c.text;
        EXPECT_EQ(WidthLimitsRefusalText(parsed), c.message) << c.text;
        EXPECT_EQ(WidthLimitsRefusalEnglish(parsed).empty(), c.refusal == R::None) << c.text;
    }
}

TEST(WidthLimitsTextTest, LimitsReadBackAndNameTheLastOne) {
    const WidthLimits limits{{0.1, 0.25, 0.3}, DefaultWidthClassColours(4)};
    EXPECT_EQ(LimitsText(limits.arrLimits), "0.10, 0.25, 0.30");
    EXPECT_EQ(ParseWidthLimits(LimitsText(limits.arrLimits)).arrLimits, limits.arrLimits);
    EXPECT_EQ(WidthClassRangeText(limits.arrLimits, 0), "不超过 0.10 mm");
    EXPECT_EQ(WidthClassRangeText(limits.arrLimits, 2), "0.25 ~ 0.30 mm");
    EXPECT_EQ(WidthClassRangeText(limits.arrLimits, 3), "超过 0.30 mm");
    EXPECT_EQ(BeyondLastLimitStatus(limits, 3), "超过 0.30 mm：3 个测点");
    EXPECT_EQ(BeyondLastLimitReportLine(limits, 0), "超过 0.30 mm 的测点：0 个");
}

} // namespace
} // namespace kerfan
