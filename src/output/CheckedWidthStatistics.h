#pragma once

#include "model/CheckedItems.h"
#include "model/Compotent.h"

#include <optional>
#include <string>
#include <vector>

namespace kerfan {

// A component's extremes and mean as a report's header line shows them, in millimetres; none
// when not one of the points they cover was measured.
struct ReportStatistics {
    std::optional<double> dMax;
    std::optional<double> dMin;
    std::optional<double> dMean;
};

// What a report prints for a value that was never measured.
inline constexpr const char* kNotMeasuredText = "—";

// How the extremes, widths in pixels, become millimetres. The workbook divides as the tables do
// (in float), so a component's maximum matches its row; the printed report divides in double.
// The two print different last digits for some widths (3 px at 40 px/mm: 0.08 and 0.07), so
// each output keeps the figures it has always printed.
enum class WidthDivision { AsTables, InDouble };

// Reports show these rather than the component's own statistics, as they cover only what was
// checked: component nComp's point entries in a checked-items list. Points without a width (no
// picture) or without a depth are left out, as the component's own statistics leave them out.
// The width mean is of the pixel widths rounded to two decimals; depths are whole millimetres.
ReportStatistics ComputeCheckedWidthStatistics(const COMPOTENT& component,
                                               const std::vector<CheckItemInfo>& items, int nComp,
                                               WidthDivision division);
ReportStatistics ComputeCheckedDepthStatistics(const COMPOTENT& component,
                                               const std::vector<CheckItemInfo>& items, int nComp);

// The value in `text`'s form, or kNotMeasuredText.
std::string MeasuredText(const std::optional<double>& value, std::string (*text)(double));
// A date-time the file holds (GBK) as UTF-8, or kNotMeasuredText for the gauge's empty one.
std::string MeasuredTimeText(const std::string& gbkTime);

} // namespace kerfan
