#pragma once

#include <string>
#include <string_view>

namespace kerfan {

// A text the program tells in Chinese and kerfan-cli in English, kept side by side so that one
// is never changed without the other. Either may hold "{}", where a detail goes (FillIn).
struct TwoLanguages {
    const char* english;
    const char* chinese;

    const char* In(bool bChinese) const { return bChinese ? chinese : english; }
};

// The pattern with its first "{}" replaced by the detail; a pattern without one as it is.
std::string FillIn(std::string_view pattern, std::string_view detail);

} // namespace kerfan
