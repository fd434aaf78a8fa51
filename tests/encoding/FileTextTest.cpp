#include "encoding/FileText.h"

#include <gtest/gtest.h>

#include <concepts>
#include <string>
#include <type_traits>

namespace kerfan {
namespace {

// The two kinds of text cross into each other, or into plain strings, only by name.
static_assert(!std::is_assignable_v<GbkText&, Utf8Text>);
static_assert(!std::is_assignable_v<Utf8Text&, GbkText>);
static_assert(!std::is_constructible_v<GbkText, Utf8Text>);
static_assert(!std::is_convertible_v<std::string, GbkText>);
static_assert(!std::is_convertible_v<const char*, Utf8Text>);
static_assert(!std::is_convertible_v<GbkText, std::string_view>);
static_assert(!std::equality_comparable_with<GbkText, Utf8Text>);
static_assert(!std::equality_comparable_with<GbkText, std::string>);

TEST(FileTextTest, KeepsTheBytesAndConvertsOnlyWhenAsked) {
    const std::string damaged = "\xB2\xE2\xB5\xE3\xFF"; // GBK "测点", then no character
    const GbkText gbk = GbkText::FromBytes(damaged);
    EXPECT_EQ(gbk.Bytes(), damaged);
    EXPECT_EQ(gbk.ToUtf8(), "测点\xEF\xBF\xBD");
    EXPECT_EQ(GbkText::FromUtf8("测点").Bytes(), "\xB2\xE2\xB5\xE3");

    const Utf8Text utf8 = Utf8Text::FromBytes("梁\xFF");
    EXPECT_EQ(utf8.Bytes(), "梁\xFF");
    EXPECT_EQ(utf8.ToUtf8(), "梁\xEF\xBF\xBD");
    EXPECT_EQ(Utf8Text::FromUtf8("梁").Bytes(), "梁");

    // A cut keeps whole characters of its own encoding.
    EXPECT_EQ(GbkText::FromUtf8("测点").Cut(3).ToUtf8(), "测");
    EXPECT_EQ(Utf8Text::FromUtf8("测点").Cut(5).ToUtf8(), "测");
}

} // namespace
} // namespace kerfan
