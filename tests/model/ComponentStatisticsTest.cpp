#include "model/ComponentStatistics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kerfan {
namespace {

std::shared_ptr<IMAGEINFO> Point(int x2, int y2, bool picture, double depth = 0,
                                 double corrected = 0, double flag = 0) {
    auto point = std::make_shared<IMAGEINFO>();
    point->nX2 = x2;
    point->nY2 = y2;
    point->UpdateWidth();
    if (picture)
        point->pPicture = std::make_shared<const IMAGEBUFFER>(std::string(1000, 'j'));
    point->SetDepth(depth);
    point->SetDepthFlag(flag);
    point->SetDepthCorrected(corrected);
    return point;
}

void SetTimes(IMAGEINFO& point, const std::string& width, const std::string& depth) {
    point.strWidthTime = width;
    point.SetDepthTime(depth);
}

TEST(ComponentStatisticsTest, WidthsUseRoundedSumAndUnroundedExtremes) {
    COMPOTENT component;
    component.arrPoints = {Point(10, 1, true), Point(20, 0, true), Point(50, 0, false)};
    ComputeLoadStatistics(component);
    EXPECT_FLOAT_EQ(component.fMaxWidth, 20.0F);
    EXPECT_FLOAT_EQ(component.fMinWidth, static_cast<float>(std::sqrt(101.0)));
    EXPECT_FLOAT_EQ(component.fAvgWidth,
                    15.025F); // (10.05 + 20) / 2; the picture-less 50 is left out
}

TEST(ComponentStatisticsTest, TheWidthSumIsRoundedToFloatOncePerAddition) {
    struct Case {
        int x1, y1, x2, y2; // the far marks of two points whose near marks sit at (0, 0)
        float sum;          // float(float(0 + 48.27) + 70.46), float(float(0 + 78.26) + 65.92)
    };
    // Rounding each addend to float first ends one float away: the averages would show 59.36
    // and 72.08 at 1 px/mm.
    const Case cases[] = {{31, 37, 70, 8, 118.7300033569336F},
                          {70, 35, 61, 25, 144.1800079345703F}};
    for (const Case& c : cases) {
        COMPOTENT component;
        component.arrPoints = {Point(c.x1, c.y1, true), Point(c.x2, c.y2, true)};
        ComputeLoadStatistics(component);
        EXPECT_EQ(component.fAvgWidth, c.sum / 2.0F) << c.sum;
    }
}

TEST(ComponentStatisticsTest, DepthsUseEffectiveDepthOfFlaggedPointsOnly) {
    COMPOTENT component;
    component.arrPoints = {Point(0, 0, false, 4.0, 10.6, 1.0), Point(0, 0, false, 3.2, 0, 1.0),
                           Point(0, 0, false, 99.0, 0, 0.0), Point(0, 0, false, 5.0, 1e-6, 1.0)};
    ComputeLoadStatistics(component);
    EXPECT_FLOAT_EQ(component.fMaxDepth, 10.6F);
    EXPECT_FLOAT_EQ(component.fMinDepth, 3.2F);
    EXPECT_FLOAT_EQ(component.fAvgDepth,
                    19.0F / 3.0F); // 11 + 3 + 5: a correction of 1e-6 is absent
    EXPECT_FLOAT_EQ(component.fAvgWidth, 0.0F);
}

TEST(ComponentStatisticsTest, EmptyComponentHasNoStatisticsAndNoTime) {
    COMPOTENT component;
    component.fMaxWidth = 3;
    ComputeLoadStatistics(component);
    EXPECT_EQ(component.fMaxWidth, 0.0F);
    EXPECT_EQ(component.fMinDepth, 0.0F);
    EXPECT_EQ(CreationTime(component), "0000-00-00 00:00:00");
}

TEST(ComponentStatisticsTest, CreationTimeComesFromTheFirstPoint) {
    struct Case {
        bool picture;
        double flag;
        const char* width;
        const char* depth;
        const char* expected;
    };
    const Case cases[] = {
        {false, 0.0, "2013-05-01 09:00:00", "2013-05-02 10:00:00", "2013-05-02 10:00:00"},
        {true, 1.0, "2013-05-02 10:00:00", "2013-05-01 09:00:00", "2013-05-01 09:00:00"},
        {true, 1.0, "2013-05-01 09:00:00", "2013-05-02 10:00:00", "2013-05-01 09:00:00"},
        {true, 0.0, "2013-05-02 10:00:00", "2013-05-01 09:00:00", "2013-05-02 10:00:00"},
    };
    for (const Case& c : cases) {
        COMPOTENT component;
        component.arrPoints = {Point(1, 0, c.picture, 0, 0, c.flag), Point(1, 0, true)};
        SetTimes(*component.arrPoints[0], c.width, c.depth);
        SetTimes(*component.arrPoints[1], "2000-01-01 00:00:00", "2000-01-01 00:00:00");
        EXPECT_EQ(CreationTime(component), c.expected) << c.width << " / " << c.depth;
    }
}

TEST(ComponentStatisticsTest, CopiesSharePicturesButNotPoints) {
    COMPOTENT source;
    source.strName = Utf8Text::FromUtf8("构件1");
    source.arrPoints = {Point(3, 4, true)};
    auto copy = CopyComponent(source);
    ASSERT_EQ(copy->arrPoints.size(), 1U);
    EXPECT_NE(copy->arrPoints[0], source.arrPoints[0]);
    EXPECT_EQ(copy->arrPoints[0]->pPicture, source.arrPoints[0]->pPicture);
    copy->arrPoints[0]->nX1 = 7;
    EXPECT_EQ(source.arrPoints[0]->nX1, 0);
    EXPECT_EQ(copy->strName.Bytes(), "构件1");
}

} // namespace
} // namespace kerfan
