#pragma once

#include "WidthLimits.h"

#include <string>
#include <string_view>
#include <vector>

// Width limits as the user types and reads them (UTF-8).
namespace kerfan {

// Why a typed list of limits is refused.
enum class WidthLimitsRefusal {
    None,
    Empty,        // no limit at all
    NotANumber,   // an item that is no decimal number
    Negative,     // an item below zero
    TooPrecise,   // more than two decimals: widths are shown and judged with two
    NotAscending, // an item not above the one before it
    TooMany,      // more than kMaxWidthLimits
};

struct ParsedWidthLimits {
    std::vector<double> arrLimits; // empty unless accepted
    WidthLimitsRefusal refusal = WidthLimitsRefusal::None;
    std::string strItem; // the refused item, as typed
};

// Limits in millimetres separated by commas (ASCII or full-width) or blanks: "0.2,0.3".
ParsedWidthLimits ParseWidthLimits(std::string_view text);

// The reason of a refusal, in Chinese for the dialog and in English for kerfan-cli.
std::string WidthLimitsRefusalText(const ParsedWidthLimits& parsed);
std::string WidthLimitsRefusalEnglish(const ParsedWidthLimits& parsed);

// "0.30"
std::string LimitText(double limit);
// "0.20, 0.30": what ParseWidthLimits reads back.
std::string LimitsText(const std::vector<double>& limits);

// What widths class nClass holds: "不超过 0.20 mm", "0.20 ~ 0.30 mm", "超过 0.30 mm".
std::string WidthClassRangeText(const std::vector<double>& limits, int nClass);

// The status bar's count for the current component: "超过 0.30 mm：3 个测点".
std::string BeyondLastLimitStatus(const WidthLimits& limits, int nPoints);
// The report's line after a component's statistics: "超过 0.30 mm 的测点：3 个".
std::string BeyondLastLimitReportLine(const WidthLimits& limits, int nPoints);

// Beside a width beyond the last limit in the reports, and the heading of the column that counts
// such points.
inline constexpr const char* kBeyondLimitMark = "超限";
inline constexpr const char* kBeyondLimitCountHeading = "超限测点数";

} // namespace kerfan
