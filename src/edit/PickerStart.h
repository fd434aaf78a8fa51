#pragma once

#include <optional>
#include <string_view>

namespace kerfan {

struct CivilDate {
    int nYear = 0;
    int nMonth = 0;
    int nDay = 0;
    bool operator==(const CivilDate&) const = default;
};

struct ClockTime {
    int nHour = 0;
    int nMinute = 0;
    int nSecond = 0;
    bool operator==(const ClockTime&) const = default;
};

// Where a date picker starts for a cell's old text (leading blanks are skipped): the year is read
// from characters 0-3, the month from 5-6 and the day from 8-9, each as a leading decimal number.
// None when the text is shorter than "2019-11-05" or gives no calendar date from 1900 to 9999
// ("0000-00-00" among them).
std::optional<CivilDate> PickerStartDate(std::string_view text);

// The same for a time picker: hour from characters 0-1, minute 3-4, second 6-7; none when the
// text is shorter than "10:20:30" or gives no time of day.
std::optional<ClockTime> PickerStartTime(std::string_view text);

} // namespace kerfan
