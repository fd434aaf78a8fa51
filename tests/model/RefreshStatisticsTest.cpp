#include "model/RefreshStatistics.h"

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

TEST(RefreshStatisticsTest, WidthExtremesAreSeededWithTheRoundedSum) {
    struct Case {
        std::vector<int> widthsPx; // at scale 1000: 1 px = 0.001 mm
        float max, min, avg;       // pixels
    };
    const Case cases[] = {
        // 10.05 mm and 20 mm; a point without picture is left out.
        {{10050, 20000}, 20000.0F, 10050.0F, 15025.0F},
        // The seed is the rounded 1.23, which the later 1.232 does not undercut.
        {{1234, 1232}, 1232.0F, 1230.0F, 1230.0F},
        // A first width that rounds to 0 keeps the extremes unseeded: the next one seeds both.
        {{4, 1000}, 1000.0F, 1000.0F, 500.0F},
    };
    for (const Case& c : cases) {
        COMPOTENT component;
        component.fScale = 1000.0F;
        for (int w : c.widthsPx)
            component.arrPoints.push_back(WidthPoint(w));
        component.arrPoints.push_back(WidthPoint(50000, false));
        RefreshStatistics(component);
        EXPECT_FLOAT_EQ(component.fMaxWidth, c.max) << c.widthsPx[0];
        EXPECT_FLOAT_EQ(component.fMinWidth, c.min) << c.widthsPx[0];
        EXPECT_FLOAT_EQ(component.fAvgWidth, c.avg) << c.widthsPx[0];
        EXPECT_EQ(component.nPointCount, static_cast<int>(c.widthsPx.size()) + 1);
    }
}

TEST(RefreshStatisticsTest, DepthsUseFlaggedEffectiveDepths) {
    COMPOTENT component;
    component.nPointCount = 9;
    component.arrPoints = {DepthPoint(4.0, 10.6, 1.0), DepthPoint(3.2, 0, 1.0),
                           DepthPoint(99.0, 0, 0)};
    RefreshStatistics(component);
    EXPECT_FLOAT_EQ(component.fMaxDepth, 11.0F); // the rounded seed; 3.2 only lowers the minimum
    EXPECT_FLOAT_EQ(component.fMinDepth, 3.2F);
    EXPECT_FLOAT_EQ(component.fAvgDepth, 7.0F); // (11 + 3) / 2
    EXPECT_FLOAT_EQ(component.fAvgWidth, 0.0F);
    EXPECT_EQ(component.nPointCount, 3);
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
