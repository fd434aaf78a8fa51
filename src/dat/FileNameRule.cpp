#include "FileNameRule.h"

#include "encoding/TextCodec.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace kerfan {

bool IsUsableFileName(const std::string& utf8Name) {
    if (utf8Name.empty() || utf8Name == "." || utf8Name == ".." || !IsValidUtf8(utf8Name))
        return false;
    return std::none_of(utf8Name.begin(), utf8Name.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':';
    });
}

bool IsMeasurementFileName(const std::string& utf8Path) {
    constexpr std::string_view extension = ".dat";
    if (utf8Path.size() < extension.size())
        return false;
    const std::string_view end =
        std::string_view(utf8Path).substr(utf8Path.size() - extension.size());
    return std::equal(end.begin(), end.end(), extension.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

} // namespace kerfan
