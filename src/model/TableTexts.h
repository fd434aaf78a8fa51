#pragma once

#include <string>
#include <string_view>

// What the component information grid and the point table show around their columns, and the
// text pieces their cells are made of (UTF-8).
namespace kerfan {

// Both grids: a merged title row and a heading row, each this high, above the data rows.
inline constexpr int kGridFixedRowHeight = 25;

inline constexpr const char* kComponentGridTitle = "构件信息";
inline constexpr int kComponentGridRowHeight = 25;
inline constexpr const char* kPointTableTitle = "测点信息";
inline constexpr int kPointTableRowHeight = 23;

// A date-time text split at its first space: the date is what comes before it (empty without a
// space), the time is the rest with the space kept (the whole text without a space).
std::string DatePart(std::string_view dateTime);
std::string TimePart(std::string_view dateTime);
// The text without the blanks that pad it on the left, or on the right.
std::string_view WithoutLeadingBlanks(std::string_view text);
std::string_view WithoutTrailingBlanks(std::string_view text);

} // namespace kerfan
