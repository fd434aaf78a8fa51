/*
 * Turns file types and errno values into short English phrases that fit inside a longer error
 * message.
 */
#include "FileReasons.h"

#include <cerrno>
#include <cstring>

namespace kerfan {

std::string FileTypeName(std::filesystem::file_type type) {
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
    // Regular and missing files end up here too, so callers should sort those out first.
    default:
        return "not a file";
    }
}

std::string SystemReason(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return "no permission";
    case ELOOP:
        return "a symbolic-link loop";
    // strerror would describe 0 as success, which makes no sense as the reason for a failure.
    case 0:
        return "unknown reason";
    default:
        return std::strerror(error);
    }
}

} // namespace kerfan
