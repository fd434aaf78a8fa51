/*
 * Checks how a typed text becomes a stored GBK field and how a refusal is worded for the user. The
 * first test runs ToGbkField over texts at and beyond the limit, the second compares
 * RefusalMessage with the exact Chinese sentences.
 */
#include "edit/FieldText.h"
#include "encoding/TextCodec.h"

#include <gtest/gtest.h>

namespace kerfan {
namespace {

TEST(FieldTextTest, ATextIsStoredInGbkWhenItFitsItsField) {
    struct Case {
        std::string utf8;
        std::size_t maxBytes;
        EditRefusal expected;
    };
    // "裂缝 12" takes 2 × 2 + 3 = 7 bytes in GBK, so a limit of 7 takes it and 6 does not.
    const Case cases[] = {
        {"裂缝 12", 7, EditRefusal::None},
        {"裂缝 12", 6, EditRefusal::TooLong}, // two bytes a character in GBK
        {"", 0, EditRefusal::None},
        {"€", 1, EditRefusal::None},        // code page 936 has the euro sign
        {"😀", 99, EditRefusal::NotGbk},     // beyond the code page
        {"a\xFF", 99, EditRefusal::NotGbk}, // no UTF-8
        {"?", 99, EditRefusal::None},       // a real question mark is no lost character
    };
    for (const Case& c : cases) {
        // Filled beforehand to show that a refused text leaves the target untouched.
        GbkText gbk = GbkText::FromBytes("unchanged");
        EXPECT_EQ(ToGbkField(c.utf8, c.maxBytes, gbk), c.expected) << c.utf8;
        EXPECT_EQ(gbk.Bytes(), c.expected == EditRefusal::None ? Utf8ToGbk(c.utf8) : "unchanged");
    }
}

TEST(FieldTextTest, MessagesNameTheColumnAndTheLimit) {
    const CellEdit pointName{CellEditor::Text, 99, false};
    EXPECT_EQ(RefusalMessage(EditRefusal::DuplicateName, "测点号", pointName),
              "测点名重复，请重新修改测点名！");
    // The last field tells a component name from other texts: it changes the wording and raises
    // the bytes per Chinese character from 2 to 3.
    const CellEdit componentName{CellEditor::Text, 99, true};
    EXPECT_EQ(RefusalMessage(EditRefusal::DuplicateName, "构件号", componentName),
              "构件号重复，请重新修改构件号！");
    EXPECT_EQ(RefusalMessage(EditRefusal::EmptyName, "构件号", componentName), "构件号不能为空！");
    EXPECT_EQ(RefusalMessage(EditRefusal::TooLong, "构件号", componentName),
              "构件号太长：最多 99 个字节，一个汉字占 3 个字节！");
    EXPECT_EQ(RefusalMessage(EditRefusal::TooLong, "备注", {CellEditor::Text, 49, false}),
              "备注太长：最多 49 个字节，一个汉字占 2 个字节！");
    // A Time cell edits one half of a stored timestamp, so its message gives the limit for date
    // and time together.
    EXPECT_EQ(RefusalMessage(EditRefusal::TooLong, "测深时间", {CellEditor::Time, 103, false}),
              "测深时间太长：日期和时间合计最多 103 个字节！");
    EXPECT_EQ(RefusalMessage(EditRefusal::NotGbk, "备注", pointName),
              "备注含有无法保存的字符，请删除或改用其他字符！");
    EXPECT_NE(RefusalMessage(EditRefusal::UnusableFileName, "构件号", componentName).find("/"),
              std::string::npos);
    EXPECT_EQ(RefusalMessage(EditRefusal::None, "备注", pointName), "");
}

} // namespace
} // namespace kerfan
