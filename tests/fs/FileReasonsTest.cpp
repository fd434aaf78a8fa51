#include "fs/FileReasons.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace kerfan {
namespace {

// Each reason in both languages: the two are kept side by side, so a row out of step shows here.
TEST(FileReasonsTest, EveryReasonIsToldInBothLanguages) {
    using std::filesystem::file_type;
    const std::string noSpace = std::strerror(ENOSPC);
    const std::string busy = std::strerror(ETXTBSY);
    const std::string odd = std::strerror(EXDEV);
    struct Case {
        FileReason reason;
        std::string english;
        std::string chinese;
    };
    const Case cases[] = {
        {FileReason{}, "", ""},
        {FileReason::System(0), "unknown reason", "原因不明"},
        {FileReason::System(ENOSPC), noSpace, "磁盘空间不足 (" + noSpace + ")"},
        {FileReason::System(EPERM), "no permission",
         "没有权限 (" + std::string(std::strerror(EPERM)) + ")"},
        {FileReason::System(ELOOP), "a symbolic-link loop",
         "符号链接循环 (" + std::string(std::strerror(ELOOP)) + ")"},
        {FileReason::System(ETXTBSY), busy, "文件正被使用 (" + busy + ")"},
        {FileReason::System(EXDEV), odd, "系统错误 (" + odd + ")"},
        {FileReason::NotRegular(file_type::directory), "not a regular file (a directory)",
         "不是普通文件，是文件夹"},
        {FileReason::NotRegular(file_type::character), "not a regular file (a device)",
         "不是普通文件，是设备"},
        {FileReason::NotRegular(file_type::symlink), "not a regular file (not a file)",
         "不是普通文件，是非文件"},
        {FileReason::ReadOnly(), "a read-only file", "是只读文件"},
        {FileReason::Writer("zip error"), "zip error", "文件无法生成 (zip error)"},
        {FileReason::SourceGone("/a/梁.dat"),
         "a picture cannot be read: /a/梁.dat was changed or removed after it was opened",
         "无法读取图片：文件“/a/梁.dat”打开后已被修改或删除"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EnglishText(c.reason), c.english);
        EXPECT_EQ(ChineseText(c.reason), c.chinese);
    }
}

} // namespace
} // namespace kerfan
