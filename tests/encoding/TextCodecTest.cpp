#include "encoding/TextCodec.h"

#include <gtest/gtest.h>

namespace kerfan {
namespace {

TEST(TextCodecTest, GbkRoundTrip) {
    const std::string utf8 = "测点1 备注：裂缝";
    const std::string gbk = Utf8ToGbk(utf8);
    EXPECT_EQ(gbk.substr(0, 4), "\xB2\xE2\xB5\xE3"); // 测点
    EXPECT_EQ(GbkToUtf8(gbk), utf8);
    EXPECT_EQ(GbkToUtf8("2013-05-01 09:00:00"), "2013-05-01 09:00:00");
}

TEST(TextCodecTest, OnlyTheUndecodableBytesBecomeReplacementCharacters) {
    struct Case {
        std::string gbk;
        std::string utf8;
    };
    const std::string bad = "\xEF\xBF\xBD";
    const Case cases[] = {
        {"a\xFF"
         "b\xB2",
         "a" + bad + "b" + bad},                // a byte that never starts a character; a lone lead
        {"\x81\x20\x58", bad + " X"},           // a lead byte before a byte that cannot follow it
        {"\xB2\x7F\xB2\xE2", bad + "\x7F测"},   // 0x7F is no second byte either
        {"\xB2\xFF\xB5\xE3", bad + bad + "点"}, // nor is 0xFF
        {"\xB2\x0A", bad + "\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8) << c.gbk;
    EXPECT_EQ(Utf8ToGbk("x\xF0\x9F\x98\x80y"), "x?y"); // no GBK form for an emoji
}

TEST(TextCodecTest, Utf8Validity) {
    EXPECT_TRUE(IsValidUtf8("构件A"));
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));     // overlong
    EXPECT_FALSE(IsValidUtf8("\xE6\x9E"));     // cut short
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80")); // surrogate
}

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

TEST(TextCodecTest, CutsNeverSplitACharacter) {
    const std::string gbk = Utf8ToGbk(Repeat("缝", 30));
    ASSERT_EQ(gbk.size(), 60U);
    EXPECT_EQ(CutGbk(gbk, 49).size(), 48U);
    EXPECT_EQ(CutGbk("a" + gbk, 49).size(), 49U);
    EXPECT_EQ(CutGbk(std::string(60, 'x'), 49).size(), 49U);
    EXPECT_EQ(CutGbk("short", 49), "short");
    EXPECT_EQ(CutGbk("\x81 x", 1), "\x81"); // a lead byte before a space is a character alone

    const std::string utf8 = Repeat("构", 33); // 99 bytes
    EXPECT_EQ(CutUtf8(utf8 + "x", 99).size(), 99U);
    EXPECT_EQ(CutUtf8("a" + utf8, 99).size(), 97U);
}

} // namespace
} // namespace kerfan
