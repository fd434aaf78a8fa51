#pragma once

#include "model/CheckedItems.h"
#include "model/Compotent.h"

#include <vector>

namespace kerfan {

// A component's extremes and mean as a report's header line shows them, in millimetres.
struct ReportStatistics {
    double dMax = 0.0;
    double dMin = 0.0;
    double dMean = 0.0;
};

// How the extremes, widths in pixels, become millimetres. The workbook divides as the tables do
// (in float), so a component's maximum matches its row; the printed report divides in double.
// The two print different last digits for some widths (3 px at 40 px/mm: 0.08 and 0.07), so
// each output keeps the figures it has always printed.
enum class WidthDivision { AsTables, InDouble };

// Width statistics of component nComp over its point entries in a checked-items list (points
// without a picture count too). Reports show these rather than the component's own statistics,
// as they cover only what was checked. The mean is of the pixel widths rounded to two decimals.
ReportStatistics ComputeCheckedWidthStatistics(const COMPOTENT& component,
                                               const std::vector<CheckItemInfo>& items, int nComp,
                                               WidthDivision division);

} // namespace kerfan
