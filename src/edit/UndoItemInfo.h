#pragma once

#include "model/Compotent.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace kerfan {

// Kinds of history records; 5 and 10 are never made.
enum UndoType : int {
    UNDO_NONE = 0,
    UNDO_DELETE = 1,
    UNDO_INSERT = 2,
    UNDO_ADD = 3,
    UNDO_COMP_NAME = 4,
    UNDO_COMP_TYPE = 6,
    UNDO_COMP_DATE = 7,
    UNDO_COMP_TIME = 8,
    UNDO_MARK = 9,
    UNDO_COMP_REMARK = 11,
    UNDO_POINT_NAME = 12,
    UNDO_DEPTH = 13,
    UNDO_WIDTH_DATE = 14,
    UNDO_WIDTH_TIME = 15,
    UNDO_DEPTH_DATE = 16,
    UNDO_DEPTH_TIME = 17,
    UNDO_POINT_REMARK = 18,
    UNDO_MARKS = 19, // both marks of one or more points, moved together
};

// True for the kinds that insert or remove a whole component or point.
constexpr bool IsStructural(UndoType type) {
    return type == UNDO_DELETE || type == UNDO_INSERT || type == UNDO_ADD;
}

// A whole component or point held outside the model's lists: by a structural record while its
// object is out of the model, or by the clipboard.
using HeldObject = std::variant<std::monostate, DeepConstPtr<COMPOTENT>, DeepConstPtr<IMAGEINFO>>;

// Both marks of one point in an UNDO_MARKS record: the positions to put back.
struct MarkPairRecord {
    int nComp = -1;
    int nPoint = -1;
    int nX1 = 0;
    int nY1 = 0;
    int nX2 = 0;
    int nY2 = 0;
};

// One recorded edit: just what swaps the model back. Records are values; the object a
// structural record removed from the model is owned by the record while it waits on a stack.
struct UndoItemInfo {
    int nComp = -1;
    int nPoint = -1;
    UndoType nType = UNDO_NONE;
    CaliperMark nMark = CaliperMark::First; // UNDO_MARK: the mark that moved
    std::string strValue;
    int nValue = 0;
    int nOldX = 0;
    int nOldY = 0;
    std::vector<MarkPairRecord> arrMarkPairs; // UNDO_MARKS; nComp and nPoint are the first's
    HeldObject pObject;
};

} // namespace kerfan
