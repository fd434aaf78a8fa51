#include "model/RefreshStatistics.h"

#include "model/ComponentStatistics.h"

#include <gtest/gtest.h>

namespace kerfan {
namespace {

// A point whose width is widthPx pixels (marks along the x axis).
std::shared_ptr<IMAGEINFO> WidthPoint(int widthPx, bool picture = true) {
    auto point = std::make_shared<IMAGEINFO>();
    point->nX2 = widthPx;
    point->UpdateWidth();
    if (picture)
        point->pPicture = std::make_shared<const IMAGEBUFFER>(std::string(10, 'p'));
    return point;
}

std::shared_ptr<IMAGEINFO> DepthPoint(double depth, double corrected, double flag) {
    auto point = std::make_shared<IMAGEINFO>();
    point->SetDepth(depth);
    point->SetDepthFlag(flag);
    point->SetDepthCorrected(corrected);
    return point;
}

TEST(RefreshStatisticsTest, ARefreshShowsWhatTheLoadShowed) {
    COMPOTENT component;
    component.fScale = 1000.0F; // 1 px = 0.001 mm
    // 1.234 mm and 1.232 mm: rounding to the shown 1.23 first would change all three figures.
    component.arrPoints = {WidthPoint(1234),         WidthPoint(1232),
                           WidthPoint(50000, false), DepthPoint(4.0, 10.6, 1.0),
                           DepthPoint(3.2, 0, 1.0),  DepthPoint(99.0, 0, 0)};
    RefreshStatistics(component);
    EXPECT_FLOAT_EQ(component.fMaxWidth, 1234.0F);
    EXPECT_FLOAT_EQ(component.fMinWidth, 1232.0F);
    EXPECT_FLOAT_EQ(component.fAvgWidth, 1233.0F);
    EXPECT_FLOAT_EQ(component.fMaxDepth, 10.6F);
    EXPECT_FLOAT_EQ(component.fMinDepth, 3.2F);
    EXPECT_FLOAT_EQ(component.fAvgDepth, 7.0F); // (11 + 3) / 2
    EXPECT_EQ(component.nPointCount, 6);

    COMPOTENT loaded = component;
    ComputeLoadStatistics(loaded);
    for (const auto field : {&COMPOTENT::fMaxWidth, &COMPOTENT::fMinWidth, &COMPOTENT::fAvgWidth,
                             &COMPOTENT::fMaxDepth, &COMPOTENT::fMinDepth, &COMPOTENT::fAvgDepth})
        EXPECT_EQ(component.*field, loaded.*field);
}

TEST(RefreshStatisticsTest, EmptyComponentGetsZeros) {
    COMPOTENT component;
    component.nPointCount = 2;
    component.fMaxWidth = 5;
    component.fAvgDepth = 5;
    RefreshStatistics(component);
    EXPECT_EQ(component.nPointCount, 0);
    EXPECT_EQ(component.fMaxWidth, 0.0F);
    EXPECT_EQ(component.fAvgDepth, 0.0F);
}

TEST(RefreshStatisticsTest, CreationTimeTakesTheEarlierEligibleTime) {
    struct Case {
        const char* width;
        const char* depth;
        const char* expected;
    };
    const Case cases[] = {
        {"2013-05-02 10:00:00", "2013-05-01 09:00:00", "2013-05-01 09:00:00"},
        {"2013-05-01 09:00:00", "2013-05-02 10:00:00", "2013-05-01 09:00:00"},
        {"", "2013-05-02 10:00:00", "2013-05-02 10:00:00"},
        {"0000-00-00 00:00:00", "2013-05-02 10:00:00", "2013-05-02 10:00:00"},
        {"2013-05-02 10:00:00", "", "2013-05-02 10:00:00"},
        {"", "0000-00-00 00:00:00", "0000-00-00 00:00:00"},
    };
    for (const Case& c : cases) {
        IMAGEINFO point;
        point.strWidthTime = c.width;
        const std::string depth = c.depth;
        point.SetDepthTime(depth);
        EXPECT_EQ(RefreshedCreationTime(point), c.expected) << c.width << " / " << c.depth;
    }
}

} // namespace
} // namespace kerfan
