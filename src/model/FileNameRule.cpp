/*
 * Decides whether a name can serve as a single file name, refusing path separators and control
 * characters.
 */
#include "FileNameRule.h"

#include "TextCodec.h"

#include <algorithm>

namespace kerfan {

bool IsUsableFileName(const std::string& utf8Name) {
    if (utf8Name.empty() || utf8Name == "." || utf8Name == ".." || !IsValidUtf8(utf8Name))
        return false;
    return std::none_of(utf8Name.begin(), utf8Name.end(), [](char ch) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would count as control
        // characters.
        const auto c = static_cast<unsigned char>(ch);
        return c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':';
    });
}

} // namespace kerfan
