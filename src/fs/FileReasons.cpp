#include "FileReasons.h"

#include <cerrno>
#include <cstring>

namespace kerfan {

namespace {

std::string EnglishTypeName(std::filesystem::file_type type) {
    switch (type) {
    case std::filesystem::file_type::directory:
        return "a directory";
    case std::filesystem::file_type::fifo:
        return "a FIFO";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
        return "a device";
    case std::filesystem::file_type::socket:
        return "a socket";
    default:
        return "not a file";
    }
}

std::string ChineseTypeName(std::filesystem::file_type type) {
    switch (type) {
    case std::filesystem::file_type::directory:
        return "文件夹";
    case std::filesystem::file_type::fifo:
        return "管道";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
        return "设备";
    case std::filesystem::file_type::socket:
        return "套接字";
    default:
        return "非文件";
    }
}

std::string EnglishSystemText(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return "no permission";
    case ELOOP:
        return "a symbolic-link loop";
    case 0:
        return "unknown reason";
    default:
        return std::strerror(error);
    }
}

const char* ChineseSystemText(int error) {
    switch (error) {
    case ENOSPC:
        return "磁盘空间不足";
#ifdef EDQUOT
    case EDQUOT:
        return "磁盘配额已用完";
#endif
    case EACCES:
    case EPERM:
        return "没有权限";
    case ENOENT:
        return "文件夹不存在";
    case ENOTDIR:
        return "路径中有一项不是文件夹";
    case EROFS:
        return "只读文件系统";
    case ELOOP:
        return "符号链接循环";
    case ENAMETOOLONG:
        return "文件名太长";
    case EFBIG:
        return "文件太大";
    case EIO:
        return "磁盘读写错误";
    case EBUSY:
    case ETXTBSY:
        return "文件正被使用";
    case EISDIR:
        return "是文件夹";
    default:
        return "系统错误";
    }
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
    switch (reason.kind) {
    case FileReason::Kind::None:
        break;
    case FileReason::Kind::System:
        return EnglishSystemText(reason.nErrno);
    case FileReason::Kind::NotRegular:
        return "not a regular file (" + EnglishTypeName(reason.type) + ")";
    case FileReason::Kind::ReadOnly:
        return "a read-only file";
    case FileReason::Kind::Writer:
        return reason.strDetail;
    case FileReason::Kind::SourceGone:
        return "a picture cannot be read: " + reason.strDetail +
               " was changed or removed after it was opened";
    }
    return {};
}

std::string ChineseText(const FileReason& reason) {
    switch (reason.kind) {
    case FileReason::Kind::None:
        break;
    case FileReason::Kind::System:
        if (reason.nErrno == 0)
            return "原因不明";
        return std::string(ChineseSystemText(reason.nErrno)) + " (" + std::strerror(reason.nErrno) +
               ")";
    case FileReason::Kind::NotRegular:
        return "不是普通文件，是" + ChineseTypeName(reason.type);
    case FileReason::Kind::ReadOnly:
        return "是只读文件";
    case FileReason::Kind::Writer:
        return "文件无法生成 (" + reason.strDetail + ")";
    case FileReason::Kind::SourceGone:
        return "无法读取图片：文件“" + reason.strDetail + "”打开后已被修改或删除";
    }
    return {};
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
