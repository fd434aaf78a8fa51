#include "FilePath.h"

#include <system_error>

namespace kerfan {

std::filesystem::path PathFromUtf8(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

bool IsSameFile(const std::string& utf8A, const std::string& utf8B) {
    if (utf8A.empty() || utf8B.empty())
        return false;
    std::error_code ec;
    return std::filesystem::equivalent(PathFromUtf8(utf8A), PathFromUtf8(utf8B), ec);
}

} // namespace kerfan
