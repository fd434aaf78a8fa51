#include "FileReasons.h"

#include "encoding/TwoLanguages.h"

#include <cerrno>
#include <cstring>

namespace kerfan {

namespace {

struct TypeWords {
    std::filesystem::file_type type;
    TwoLanguages words;
};
constexpr TypeWords kTypeWords[] = {
    {std::filesystem::file_type::directory, {"a directory", "文件夹"}},
    {std::filesystem::file_type::fifo, {"a FIFO", "管道"}},
    {std::filesystem::file_type::block, {"a device", "设备"}},
    {std::filesystem::file_type::character, {"a device", "设备"}},
    {std::filesystem::file_type::socket, {"a socket", "套接字"}},
};
constexpr TwoLanguages kOtherType{"not a file", "非文件"};

const char* TypeName(std::filesystem::file_type type, bool bChinese) {
    for (const TypeWords& entry : kTypeWords)
        if (entry.type == type)
            return entry.words.In(bChinese);
    return kOtherType.In(bChinese);
}

// The system errors told in our own words; english null: the system's own text. The Chinese
// words come before the system's text in brackets, except for an unknown reason (0).
struct SystemWords {
    int error;
    TwoLanguages words;
};
constexpr SystemWords kSystemWords[] = {
    {0, {"unknown reason", "原因不明"}},     {ENOSPC, {nullptr, "磁盘空间不足"}},
#ifdef EDQUOT
    {EDQUOT, {nullptr, "磁盘配额已用完"}},
#endif
    {EACCES, {"no permission", "没有权限"}}, {EPERM, {"no permission", "没有权限"}},
    {ENOENT, {nullptr, "文件夹不存在"}},     {ENOTDIR, {nullptr, "路径中有一项不是文件夹"}},
    {EROFS, {nullptr, "只读文件系统"}},      {ELOOP, {"a symbolic-link loop", "符号链接循环"}},
    {ENAMETOOLONG, {nullptr, "文件名太长"}}, {EFBIG, {nullptr, "文件太大"}},
    {EIO, {nullptr, "磁盘读写错误"}},        {EBUSY, {nullptr, "文件正被使用"}},
    {ETXTBSY, {nullptr, "文件正被使用"}},    {EISDIR, {nullptr, "是文件夹"}},
};
constexpr TwoLanguages kOtherSystemError{nullptr, "系统错误"};

const TwoLanguages& SystemErrorWords(int error) {
    for (const SystemWords& entry : kSystemWords)
        if (entry.error == error)
            return entry.words;
    return kOtherSystemError;
}

std::string SystemText(int error, bool bChinese) {
    const TwoLanguages& words = SystemErrorWords(error);
    if (!bChinese)
        return words.english ? words.english : std::strerror(error);
    if (error == 0)
        return words.chinese;
    return std::string(words.chinese) + " (" + std::strerror(error) + ")";
}

// By FileReason::Kind after System; "{}" is the file's type or the detail.
constexpr TwoLanguages kNotRegularWords{"not a regular file ({})", "不是普通文件，是{}"};
constexpr TwoLanguages kReadOnlyWords{"a read-only file", "是只读文件"};
constexpr TwoLanguages kWriterWords{"{}", "文件无法生成 ({})"};
constexpr TwoLanguages kSourceGoneWords{
    "a picture cannot be read: {} was changed or removed after it was opened",
    "无法读取图片：文件“{}”打开后已被修改或删除"};

std::string ReasonText(const FileReason& reason, bool bChinese) {
    switch (reason.kind) {
    case FileReason::Kind::None:
        break;
    case FileReason::Kind::System:
        return SystemText(reason.nErrno, bChinese);
    case FileReason::Kind::NotRegular:
        return FillIn(kNotRegularWords.In(bChinese), TypeName(reason.type, bChinese));
    case FileReason::Kind::ReadOnly:
        return kReadOnlyWords.In(bChinese);
    case FileReason::Kind::Writer:
        return FillIn(kWriterWords.In(bChinese), reason.strDetail);
    case FileReason::Kind::SourceGone:
        return FillIn(kSourceGoneWords.In(bChinese), reason.strDetail);
    }
    return {};
}

} // namespace

FileReason FileReason::System(int error) {
    return {Kind::System, error, std::filesystem::file_type::none, {}};
}

FileReason FileReason::NotRegular(std::filesystem::file_type fileType) {
    return {Kind::NotRegular, 0, fileType, {}};
}

FileReason FileReason::ReadOnly() {
    return {Kind::ReadOnly, 0, std::filesystem::file_type::none, {}};
}

FileReason FileReason::Writer(std::string detail) {
    return {Kind::Writer, 0, std::filesystem::file_type::none, std::move(detail)};
}

FileReason FileReason::SourceGone(std::string utf8Path) {
    return {Kind::SourceGone, 0, std::filesystem::file_type::none, std::move(utf8Path)};
}

std::string EnglishText(const FileReason& reason) {
    return ReasonText(reason, false);
}

std::string ChineseText(const FileReason& reason) {
    return ReasonText(reason, true);
}

bool FailsEveryLaterFile(const FileReason& reason) {
    if (reason.kind != FileReason::Kind::System)
        return false;
    switch (reason.nErrno) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case ENOENT:
    case ENOTDIR:
    case EACCES:
    case EPERM:
    case EROFS:
        return true;
    default:
        return false;
    }
}

} // namespace kerfan
