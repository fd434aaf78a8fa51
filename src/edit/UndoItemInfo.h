#pragma once

#include "model/Compotent.h"

#include <deque>
#include <memory>
#include <string>
#include <variant>

namespace kerfan {

// Kinds of history records. 5 and 10 are never made.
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

// A removed component or point that is out of the model while its record waits on a stack. The
// record owns it, so dropping the record frees it; empty while the object is in the model.
using UndoObject =
    std::variant<std::monostate, std::shared_ptr<COMPOTENT>, std::shared_ptr<IMAGEINFO>>;

// One recorded edit: only what is needed to swap the model back. Records are values.
struct UndoItemInfo {
    int nComp = -1;
    int nPoint = -1; // -1: the record concerns a whole component
    int nType = 0;
    int nMark = 0;        // UNDO_MARK: -1 first caliper mark, 1 second
    std::string strValue; // the text to put back, as the model holds it
    int nValue = 0;       // the integer to put back (a test type)
    int nOldX = 0;        // UNDO_MARK: the mark's picture position to put back
    int nOldY = 0;
    UndoObject pObject;
};

// Used as stacks: pushed and popped at the back, without limit.
using UndoStack = std::deque<UndoItemInfo>;

} // namespace kerfan
