#pragma once

#include "UndoItemInfo.h"

#include <string>
#include <string_view>

namespace kerfan {

// Applies a value record to its component (kinds 4, 6, 7, 8, 11) or to point nPoint of it
// (kinds 12 to 18): the record's value and the model's change places, so applying it again puts
// the other value back. A new edit is a record carrying the new value, applied once. False when
// the model already held the value.
bool SwapValue(COMPOTENT& component, UndoItemInfo& record);

// The record kinds that concern a point rather than its component.
constexpr bool IsPointValue(UndoType type) {
    return type == UNDO_MARK || type >= UNDO_POINT_NAME;
}

// A date-time text with its date part, or its time part, replaced; the other part is kept with
// its blanks next to the separating space removed.
std::string DateTimeWithDate(std::string_view dateTime, std::string_view date);
std::string DateTimeWithTime(std::string_view dateTime, std::string_view time);

// The value of a depth record for a corrected depth: the field's own eight bytes, so that
// putting an old depth back restores it exactly, not as the rounded text the table shows.
std::string DepthRecordValue(double corrected);
// A typed depth: the text's leading decimal number, 0 when it has none.
double DepthFromText(std::string_view text);

} // namespace kerfan
