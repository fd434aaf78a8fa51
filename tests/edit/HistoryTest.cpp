/*
 * Checks two things undo and redo rest on: a record shares a removed object with its copies, and
 * SwapMark exchanges a mark's position with the one in the record. As the replaced position stays
 * in the record, the same call works in both directions.
 */
#include "edit/History.h"
#include "model/ImageInfo.h"

#include <gtest/gtest.h>

namespace kerfan {
namespace {

UndoItemInfo Record(UndoType type) {
    UndoItemInfo record;
    record.nType = type;
    return record;
}

TEST(HistoryTest, ARemovedObjectIsHeldByTypeAndSharedWithItsCopies) {
    auto point = std::make_shared<IMAGEINFO>();
    UndoItemInfo record = Record(UNDO_DELETE);
    record.pObject = point;
    const UndoItemInfo copy = record;
    EXPECT_EQ(std::get<DeepConstPtr<IMAGEINFO>>(copy.pObject).get(), point.get());
    EXPECT_FALSE(std::holds_alternative<DeepConstPtr<COMPOTENT>>(copy.pObject));
    // The three owners are point, record and copy, so copying a record does not clone the object.
    EXPECT_EQ(point.use_count(), 3);
}

TEST(HistoryTest, SwappingAMarkTwiceRestoresItAndTheWidthFollows) {
    IMAGEINFO point;
    point.nX1 = 0;
    point.nY1 = 0;
    point.nX2 = 3;
    point.nY2 = 4;
    point.UpdateWidth();
    for (const CaliperMark which : {CaliperMark::First, CaliperMark::Second}) {
        IMAGEINFO moved = point;
        UndoItemInfo record = Record(UNDO_MARK);
        record.nMark = which;
        record.nOldX = 9;
        record.nOldY = 12;
        SwapMark(moved, record);
        const int x = which == CaliperMark::First ? moved.nX1 : moved.nX2;
        EXPECT_EQ(x, 9);
        EXPECT_EQ(record.nOldX, which == CaliperMark::First ? 0 : 3);
        // From (9, 12) to the second mark (3, 4) is sqrt(36 + 64) = 10; from the first mark (0, 0)
        // to (9, 12) is sqrt(81 + 144) = 15.
        EXPECT_FLOAT_EQ(moved.fWidthPx, which == CaliperMark::First ? 10.0F : 15.0F);
        SwapMark(moved, record);
        EXPECT_EQ(moved.nX1, point.nX1);
        EXPECT_EQ(moved.nY2, point.nY2);
        EXPECT_FLOAT_EQ(moved.fWidthPx, 5.0F);
        EXPECT_EQ(record.nOldX, 9);
    }
}

} // namespace
} // namespace kerfan
