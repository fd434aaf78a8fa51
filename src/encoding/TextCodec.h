#pragma once

#include <string>
#include <string_view>

namespace kerfan {

// The gauge writes its texts in GBK (code page 936); component names alone are UTF-8.
// Bytes that do not decode become U+FFFD; characters GBK cannot hold become '?'.
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);

bool IsValidUtf8(std::string_view text);
// A UTF-8 text as the screen shows it: every byte that does not decode becomes U+FFFD.
std::string DecodedUtf8(std::string_view utf8);

// The longest prefix of at most maxBytes that does not split a character.
std::string_view CutGbk(std::string_view gbk, std::size_t maxBytes);
std::string_view CutUtf8(std::string_view utf8, std::size_t maxBytes);

} // namespace kerfan
