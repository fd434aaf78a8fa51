/*
 * Checks the undo records that carry a value as text. SwapValue exchanges that text with the
 * model's value, so calling it again with the same record takes the change back. Date and time
 * share one text in the model, so changing one part means splitting the text and joining it again.
 */
#include "edit/ValueRecords.h"

#include <gtest/gtest.h>

namespace kerfan {
namespace {

UndoItemInfo Record(UndoType type, int nPoint, std::string value) {
    UndoItemInfo record;
    record.nComp = 0;
    record.nPoint = nPoint;
    record.nType = type;
    record.strValue = std::move(value);
    return record;
}

TEST(ValueRecordsTest, ADatePartOrATimePartIsReplacedAndTheOtherKept) {
    struct Case {
        const char* dateTime;
        const char* date; // the new date, and below the text it gives
        const char* withDate;
        const char* time;
        const char* withTime;
    };
    const Case cases[] = {
        {"2019-05-06 10:20:30", "2020-01-02", "2020-01-02 10:20:30", "11:00:00",
         "2019-05-06 11:00:00"},
        // Blanks next to the separating space go; one space joins the parts.
        {"2019-05-06   10:20:30", "2020-01-02", "2020-01-02 10:20:30", "11:00:00",
         "2019-05-06 11:00:00"},
        // Without a space the whole text is the time.
        {"10:20:30", "2020-01-02", "2020-01-02 10:20:30", "11:00:00", " 11:00:00"},
        // An empty text gets both parts; putting empty ones back empties it again.
        {"", "2020-01-02", "2020-01-02 ", "11:00:00", " 11:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTimeWithDate(c.dateTime, c.date), c.withDate) << c.dateTime;
        EXPECT_EQ(DateTimeWithTime(c.dateTime, c.time), c.withTime) << c.dateTime;
    }
    // With both parts empty the joining space must go as well; otherwise taking back an edit of an
    // empty text would leave a lone space.
    EXPECT_EQ(DateTimeWithDate("2020-01-02 ", ""), "");
    EXPECT_EQ(DateTimeWithTime(" 11:00:00", ""), "");
}

TEST(ValueRecordsTest, ATypedDepthIsItsLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    };
    // Reading stops at the first character that does not belong to the number, so "13,7" gives 13.
    // Whatever yields no finite number gives 0, including "1e999", which is too large for a
    // double. A negative number keeps its sign.
    const Case cases[] = {
        {"12.5", 12.5}, {"  7.25mm", 7.25}, {"+3", 3},  {"-3", -3},   {"1e2", 100}, {"abc", 0},
        {"", 0},        {"inf", 0},         {"nan", 0}, {"1e999", 0}, {".5", 0.5},  {"13,7", 13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DepthFromText(c.text), c.expected) << c.text;
}

TEST(ValueRecordsTest, SwappingARecordTwiceRestoresTheModel) {
    COMPOTENT component;
    auto point = std::make_shared<IMAGEINFO>();
    point->SetDepthCorrected(12.5);
    point->SetDepthTime("2019-05-06 09:00:00");
    // The component shares this object, so the checks below see the swapped values through point.
    component.arrPoints.push_back(point);

    point->strWidthTime = "2019-05-06 10:20:30";
    UndoItemInfo date = Record(UNDO_WIDTH_DATE, 0, "2020-01-02");
    EXPECT_TRUE(SwapValue(component, date));
    EXPECT_EQ(point->strWidthTime, "2020-01-02 10:20:30");
    // The record takes back only the date part, not the whole text, so the second swap again
    // replaces just the date.
    EXPECT_EQ(date.strValue, "2019-05-06");
    EXPECT_TRUE(SwapValue(component, date));
    EXPECT_EQ(point->strWidthTime, "2019-05-06 10:20:30");
    EXPECT_EQ(date.strValue, "2020-01-02");

    // 0.1 + 0.2 is 0.30000000000000004 as a double. A record text with fewer digits would come
    // back as another number and fail the exact comparison below.
    UndoItemInfo depth = Record(UNDO_DEPTH, 0, DepthRecordValue(0.1 + 0.2));
    EXPECT_TRUE(SwapValue(component, depth));
    EXPECT_EQ(point->dDepthCorrected(), 0.1 + 0.2);
    EXPECT_TRUE(SwapValue(component, depth));
    EXPECT_EQ(point->dDepthCorrected(), 12.5);

    UndoItemInfo time = Record(UNDO_DEPTH_TIME, 0, "11:11:11");
    EXPECT_TRUE(SwapValue(component, time));
    EXPECT_EQ(point->szDepthTime(), "2019-05-06 11:11:11");
    EXPECT_EQ(time.strValue, "09:00:00");

    // The same value again changes nothing; a record of a missing point neither.
    UndoItemInfo same = Record(UNDO_DEPTH_TIME, 0, "11:11:11");
    // The time swap above was not taken back, so the point already has 11:11:11 and the result is
    // false.
    EXPECT_FALSE(SwapValue(component, same));
    // Index 1 is one past the only point.
    UndoItemInfo missing = Record(UNDO_POINT_NAME, 1, "x");
    EXPECT_FALSE(SwapValue(component, missing));
}

} // namespace
} // namespace kerfan
