/*
 * Checks how the old text of a cell gives a date or time picker its starting value: a usable text
 * yields the value, any other std::nullopt.
 */
#include "edit/PickerStart.h"

#include <gtest/gtest.h>

namespace kerfan {
namespace {

TEST(PickerStartTest, ADatePickerStartsAtTheDateOfTheOldText) {
    struct Case {
        const char* text;
        std::optional<CivilDate> expected;
    };
    // Separators are not checked, as the case with slashes shows. The day must exist, so February
    // 29 passes in 2020 but not in 2019. 1899-12-31 is a real day and still refused, because it
    // lies before the accepted range.
    const Case cases[] = {
        {"2019-11-05", CivilDate{2019, 11, 5}},
        {"  2019-11-05", CivilDate{2019, 11, 5}}, // leading blanks are skipped
        {"2019/1/ 5xx", CivilDate{2019, 1, 5}},   // each field read as a leading number
        {"2020-02-29", CivilDate{2020, 2, 29}},
        {"2019-02-29", std::nullopt}, // no such day
        {"0000-00-00", std::nullopt},
        {"1899-12-31", std::nullopt},
        {"2019-13-01", std::nullopt},
        {"2019-11-5", std::nullopt}, // shorter than a date
        {"", std::nullopt},
        {"abcdefghijk", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickerStartDate(c.text), c.expected) << c.text;
}

TEST(PickerStartTest, ATimePickerStartsAtTheTimeOfTheOldText) {
    struct Case {
        const char* text;
        std::optional<ClockTime> expected;
    };
    // Hour 24 and minute 60 are each one past the largest value, and "10:20:3" is one character
    // short.
    const Case cases[] = {
        {"10:20:30", ClockTime{10, 20, 30}},
        {" 23:59:59", ClockTime{23, 59, 59}}, // the time part keeps its space
        {"00:00:00", ClockTime{0, 0, 0}},
        {"24:00:00", std::nullopt},
        {"10:60:00", std::nullopt},
        {"10:20:3", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickerStartTime(c.text), c.expected) << c.text;
}

} // namespace
} // namespace kerfan
