#include "DatBuilder.h"

#include "dat/DatReader.h"
#include "document/GridColumns.h"
#include "model/TableTexts.h"
#include "model/WidthLimits.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kerfan {
namespace {

using test::Gbk;
using test::RawComponent;
using test::RawPoint;
using Texts = std::vector<std::string>;

TEST(TableTextsTest, DateTimeTextsSplitAtTheFirstSpace) {
    struct Case {
        const char* text;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        {"2019-05-06 10:20:30", "2019-05-06", " 10:20:30"},
        {"2019-05-06", "", "2019-05-06"},
        {"", "", ""},
        {" 10:20:30", "", " 10:20:30"},
        {"2019-05-06  10:20:30 x", "2019-05-06", "  10:20:30 x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DatePart(c.text), c.date) << '"' << c.text << '"';
        EXPECT_EQ(TimePart(c.text), c.time) << '"' << c.text << '"';
    }
}

TEST(TableTextsTest, ComponentRows) {
    struct Case {
        int testType;
        const char* createTime;             // GBK like the point times it comes from
        float maxWidth, minWidth, avgWidth; // pixels at a scale of 50
        float maxDepth, minDepth, avgDepth;
        Texts expected;
    };
    const Case cases[] = {
        {0,
         "2013-05-01 09:00:00",
         75.0F,
         25.0F,
         50.0F,
         12.6F,
         3.2F,
         7.4F,
         {"4", "梁A-1", "监测", "3", "2013-05-01", " 09:00:00", "1.50", "0.50", "1.00", "13", "3",
          "7", "底面", "0"}},
        {1,
         "0000-00-00 00:00:00",
         0,
         0,
         0,
         0,
         0,
         0,
         {"4", "梁A-1", "检测", "3", "0000-00-00", " 00:00:00", "0.00", "0.00", "0.00", "0", "0",
          "0", "底面", "0"}},
        {2,
         "20130501",
         50.6F,
         50.0F,
         50.2F,
         0,
         0,
         0,
         {"4", "梁A-1", "无测宽", "3", "", "20130501", "1.01", "1.00", "1.00", "0", "0", "0",
          "底面", "0"}},
        {-1,
         "",
         0,
         0,
         0,
         0,
         0,
         0,
         {"4", "梁A-1", "无测宽", "3", "", "", "0.00", "0.00", "0.00", "0", "0", "0", "底面", "0"}},
    };
    for (const Case& c : cases) {
        COMPOTENT component;
        component.strName = Utf8Text::FromUtf8("梁A-1"); // UTF-8 in the model, shown as is
        component.strRemark = GbkText::FromUtf8("底面");
        component.nPointCount = 3; // the declared count, whatever the points vector holds
        component.fScale = 50.0F;
        component.nTestType = c.testType;
        component.strCreateTime = c.createTime;
        component.fMaxWidth = c.maxWidth;
        component.fMinWidth = c.minWidth;
        component.fAvgWidth = c.avgWidth;
        component.fMaxDepth = c.maxDepth;
        component.fMinDepth = c.minDepth;
        component.fAvgDepth = c.avgDepth;
        EXPECT_EQ(ComponentRowTexts(component, 3, WidthLimits{}), c.expected)
            << "test type " << c.testType;
    }
}

TEST(TableTextsTest, TheLastComponentColumnCountsPointsBeyondTheLastLimit) {
    COMPOTENT component;
    component.fScale = 100.0F;
    for (const int widthPx : {35, 25, 31}) {
        auto point = std::make_shared<IMAGEINFO>();
        point->pPicture = std::make_shared<const IMAGEBUFFER>(std::string("picture"));
        point->nX2 = widthPx;
        point->UpdateWidth();
        component.arrPoints.push_back(point);
    }
    EXPECT_EQ(kComponentGridColumns.back().szHeading, std::string("超限测点数"));
    EXPECT_EQ(ComponentRowTexts(component, 0, WidthLimits{}).back(), "2");
    EXPECT_EQ(ComponentRowTexts(component, 0, WidthLimits{{0.2}, {0, 0}}).back(), "3");
    component.nTestType = 2; // no width measured: nothing is judged
    EXPECT_EQ(ComponentRowTexts(component, 0, WidthLimits{}).back(), "0");
}

TEST(TableTextsTest, MillimetresAreAFloatQuotient) {
    struct Case {
        int widthPx;
        const char* text; // at 40 px/mm: 9 / 40 is 0.22499999 in float, 17 / 40 is 0.42500001
    };
    for (const Case& c : {Case{9, "0.22"}, Case{17, "0.43"}}) {
        COMPOTENT component;
        component.fScale = 40.0F;
        component.fMaxWidth = static_cast<float>(c.widthPx);
        IMAGEINFO point;
        point.nX2 = c.widthPx;
        point.UpdateWidth();
        EXPECT_EQ(ComponentRowTexts(component, 0, WidthLimits{})[6], c.text) << c.widthPx;
        EXPECT_EQ(PointRowTexts(point, component.fScale, 0)[2], c.text) << c.widthPx;
    }
}

TEST(TableTextsTest, PointRowsReadThroughTheReader) {
    struct Case {
        int x2;
        double depth, corrected, flag;
        const char* widthTime;
        const char* depthTime;
        Texts expected;
    };
    const Case cases[] = {
        // 109 px at 54.656 px/mm; the corrected depth wins when it holds a value
        {109,
         4.4,
         10.6,
         1.0,
         "2019-05-06 10:20:30",
         "2019-05-07 08:00:00",
         {"1", "测点1", "1.99", "2019-05-06", " 10:20:30", "11", "2019-05-07", " 08:00:00", "裂缝",
          "", ""}},
        // a correction of 1e-6 is no value: the gauge's depth shows
        {0,
         4.4,
         1e-6,
         1.0,
         "10:20:30",
         "",
         {"1", "测点1", "0.00", "", "10:20:30", "4", "", "", "裂缝", "", ""}},
        // the depth shows even without the depth flag
        {547,
         7.0,
         0,
         0,
         "2019-05-06 10:20:30",
         "2019-05-07",
         {"1", "测点1", "10.01", "2019-05-06", " 10:20:30", "7", "", "2019-05-07", "裂缝", "", ""}},
    };
    for (const Case& c : cases) {
        RawPoint p;
        p.name = Gbk("测点1");
        p.remark = Gbk("裂缝");
        p.x2 = c.x2;
        p.picture = "picture";
        p.depth = c.depth;
        p.depthCorrected = c.corrected;
        p.depthFlag = c.flag;
        p.widthTime = c.widthTime;
        p.depthTime = c.depthTime;
        RawComponent raw;
        raw.points = {p};
        const std::string bytes = test::BuildDat({raw});
        std::istringstream in(bytes);
        const ReadResult read = ReadDatStream(in, bytes.size());
        ASSERT_TRUE(read.Ok());
        const COMPOTENT& component = *read.components[0];
        EXPECT_EQ(PointRowTexts(*component.arrPoints[0], component.fScale, 0), c.expected)
            << "x2 " << c.x2;
    }
}

} // namespace
} // namespace kerfan
