#pragma once

#include <memory>
#include <string>

namespace kerfan {

// Kinds of history records; 5 and 10 are never made.
inline constexpr int UNDO_DELETE = 1;
inline constexpr int UNDO_INSERT = 2;
inline constexpr int UNDO_ADD = 3;
inline constexpr int UNDO_COMP_NAME = 4;
inline constexpr int UNDO_COMP_TYPE = 6;
inline constexpr int UNDO_COMP_DATE = 7;
inline constexpr int UNDO_COMP_TIME = 8;
inline constexpr int UNDO_MARK = 9;
inline constexpr int UNDO_COMP_REMARK = 11;
inline constexpr int UNDO_POINT_NAME = 12;
inline constexpr int UNDO_DEPTH = 13;
inline constexpr int UNDO_WIDTH_DATE = 14;
inline constexpr int UNDO_WIDTH_TIME = 15;
inline constexpr int UNDO_DEPTH_DATE = 16;
inline constexpr int UNDO_DEPTH_TIME = 17;
inline constexpr int UNDO_POINT_REMARK = 18;

// One recorded edit: just what swaps the model back. Records are values; the object a
// structural record removed from the model is owned by the record while it waits on a stack.
struct UndoItemInfo {
    int nComp = -1;
    int nPoint = -1;
    int nType = 0;
    int nMark = 0; // UNDO_MARK: -1 the first caliper mark, 1 the second
    std::string strValue;
    int nValue = 0;
    int nOldX = 0;
    int nOldY = 0;
    std::shared_ptr<void> pObject; // a COMPOTENT or an IMAGEINFO out of the model, else null
};

} // namespace kerfan
