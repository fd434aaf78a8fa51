#include "TwoLanguages.h"

namespace kerfan {

std::string FillIn(std::string_view pattern, std::string_view detail) {
    const std::size_t at = pattern.find("{}");
    if (at == std::string_view::npos)
        return std::string(pattern);
    std::string text(pattern.substr(0, at));
    text += detail;
    text += pattern.substr(at + 2);
    return text;
}

} // namespace kerfan
