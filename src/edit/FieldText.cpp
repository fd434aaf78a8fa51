#include "FieldText.h"

#include "encoding/TextCodec.h"

namespace kerfan {

EditRefusal ToGbkField(std::string_view utf8, std::size_t maxBytes, GbkText& gbk) {
    GbkText converted = GbkText::FromUtf8(utf8);
    // The conversion puts '?' in place of what GBK cannot hold; the way back shows it.
    if (!IsValidUtf8(utf8) || converted.ToUtf8() != utf8)
        return EditRefusal::NotGbk;
    if (converted.size() > maxBytes)
        return EditRefusal::TooLong;
    gbk = std::move(converted);
    return EditRefusal::None;
}

std::string RefusalMessage(EditRefusal refusal, std::string_view heading, const CellEdit& edit) {
    const std::string name(heading);
    switch (refusal) {
    case EditRefusal::None:
        return {};
    case EditRefusal::EmptyName:
        return name + "不能为空！";
    case EditRefusal::DuplicateName:
        if (name == "测点号")
            return "测点名重复，请重新修改测点名！";
        return name + "重复，请重新修改" + name + "！";
    case EditRefusal::UnusableFileName:
        return name + "要用作文件名：不能是“.”或“..”，也不能含有 / \\ : 或控制字符！";
    case EditRefusal::TooLong: {
        const std::string limit = std::to_string(edit.nMaxBytes);
        if (edit.editor == CellEditor::Date || edit.editor == CellEditor::Time)
            return name + "太长：日期和时间合计最多 " + limit + " 个字节！";
        return name + "太长：最多 " + limit + " 个字节，一个汉字占 " + (edit.bUtf8 ? "3" : "2") +
               " 个字节！";
    }
    case EditRefusal::NotGbk:
        return name + "含有无法保存的字符，请删除或改用其他字符！";
    }
    return {};
}

} // namespace kerfan
