#include "geometry/PictureCaptions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kerfan {
namespace {

TEST(PictureCaptionsTest, TextsOverThePicture) {
    EXPECT_EQ(WidthCaption(0.0), "缝宽:0.00mm");
    EXPECT_EQ(WidthCaption(1.0 / 3.0), "缝宽:0.33mm");
    EXPECT_EQ(WidthCaption(12.345678), "缝宽:12.35mm");
    EXPECT_EQ(WidthCaption(1e300).size(), std::string("缝宽:").size() + 301 + 3 + 2);
    EXPECT_EQ(WidthCaption(std::nan("")), "缝宽:—");
    EXPECT_EQ(WidthCaption(-HUGE_VAL), "缝宽:—");
    EXPECT_EQ(NameCaption(GbkText::FromBytes("\xB2\xE2\xB5\xE3"
                                             "7")),
              "测点号:测点7"); // GBK "测点7"
    EXPECT_EQ(NameCaption(GbkText()), "测点号:");
    EXPECT_EQ(TimeCaption("2024-05-02 10:11:12"), "测试时间:2024-05-02 10:11:12");
}

} // namespace
} // namespace kerfan
