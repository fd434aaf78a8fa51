#include "TableTexts.h"

namespace kerfan {

std::string DatePart(std::string_view dateTime) {
    const std::size_t space = dateTime.find(' ');
    return std::string(space == std::string_view::npos ? std::string_view()
                                                       : dateTime.substr(0, space));
}

std::string TimePart(std::string_view dateTime) {
    const std::size_t space = dateTime.find(' ');
    return std::string(space == std::string_view::npos ? dateTime : dateTime.substr(space));
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

} // namespace kerfan
