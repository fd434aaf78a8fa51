#pragma once

#include <filesystem>
#include <string>

namespace kerfan {

// Why a file could not be read or written, told in English for kerfan-cli and in Chinese for the
// program.
struct FileReason {
    enum class Kind {
        None,
        System,     // the system refused: nErrno
        NotRegular, // a directory, a FIFO, a device…: type
        ReadOnly,   // the target's permission bits forbid writing
        Writer,     // the writing library failed without a system error: strDetail
        SourceGone, // a picture to write lies in a file changed or removed since: strDetail
    };
    Kind kind = Kind::None;
    int nErrno = 0;
    std::filesystem::file_type type = std::filesystem::file_type::none;
    std::string strDetail; // English

    static FileReason System(int error);
    static FileReason NotRegular(std::filesystem::file_type fileType);
    static FileReason ReadOnly();
    static FileReason Writer(std::string detail);
    static FileReason SourceGone(std::string utf8Path);

    explicit operator bool() const { return kind != Kind::None; }
    friend bool operator==(const FileReason&, const FileReason&) = default;
};

// "no permission", "not a regular file (a directory)", "a read-only file", the system's own text
// for the rest.
std::string EnglishText(const FileReason& reason);
// "磁盘空间不足 (No space left on device)", "没有权限 (…)", "是只读文件"…: the common system errors
// in the interface's words, the system's own text after them in brackets.
std::string ChineseText(const FileReason& reason);

// Whether every later file in the same folder would fail for the same reason: no space, the
// folder gone, no permission, a read-only file system.
bool FailsEveryLaterFile(const FileReason& reason);

} // namespace kerfan
