#include "TrendDate.h"

#include <chrono>

namespace kerfan {

namespace {

std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size())
        return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

std::optional<double> DayNumber(std::string_view dateTime) {
    if (dateTime.size() != 19 || dateTime[4] != '-' || dateTime[7] != '-' || dateTime[10] != ' ' ||
        dateTime[13] != ':' || dateTime[16] != ':')
        return std::nullopt;
    const auto year = Digits(dateTime, 0, 4);
    const auto month = Digits(dateTime, 5, 2);
    const auto day = Digits(dateTime, 8, 2);
    const auto hour = Digits(dateTime, 11, 2);
    const auto minute = Digits(dateTime, 14, 2);
    const auto second = Digits(dateTime, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second || *year == 0 || *hour > 23 ||
        *minute > 59 || *second > 59)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{*year},
                                           std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    if (!date.ok())
        return std::nullopt;
    const auto days = static_cast<double>(std::chrono::sys_days{date}.time_since_epoch().count());
    return days + (*hour * 3600 + *minute * 60 + *second) / 86400.0;
}

} // namespace kerfan
