#include "PickerStart.h"

#include "model/TableTexts.h"

#include <chrono>

namespace kerfan {

namespace {

// The leading decimal number of characters [pos, pos + count), 0 when there is none, as the
// gauge's own reading of these texts does.
int NumberAt(std::string_view text, std::size_t pos, std::size_t count) {
    std::string_view digits = WithoutLeadingBlanks(text.substr(pos, count));
    bool bNegative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        bNegative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
    }
    return bNegative ? -value : value;
}

} // namespace

std::optional<CivilDate> PickerStartDate(std::string_view text) {
    text = WithoutLeadingBlanks(text);
    if (text.size() < 10)
        return std::nullopt;
    const CivilDate date{NumberAt(text, 0, 4), NumberAt(text, 5, 2), NumberAt(text, 8, 2)};
    if (date.nYear < 1900 || date.nMonth < 1 || date.nMonth > 12 || date.nDay < 1)
        return std::nullopt;
    const std::chrono::year_month_day calendar{
        std::chrono::year(date.nYear), std::chrono::month(static_cast<unsigned>(date.nMonth)),
        std::chrono::day(static_cast<unsigned>(date.nDay))};
    if (!calendar.ok())
        return std::nullopt;
    return date;
}

std::optional<ClockTime> PickerStartTime(std::string_view text) {
    text = WithoutLeadingBlanks(text);
    if (text.size() < 8)
        return std::nullopt;
    const ClockTime time{NumberAt(text, 0, 2), NumberAt(text, 3, 2), NumberAt(text, 6, 2)};
    const auto inRange = [](int value, int end) { return value >= 0 && value < end; };
    if (!inRange(time.nHour, 24) || !inRange(time.nMinute, 60) || !inRange(time.nSecond, 60))
        return std::nullopt;
    return time;
}

} // namespace kerfan
