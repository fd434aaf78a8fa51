#pragma once

#include "model/CheckedItems.h"
#include "model/Compotent.h"

#include <vector>

namespace kerfan {

// Width statistics of one component in millimetres, over its point entries in a checked-items
// list (points without a picture count too). Reports show these rather than the component's
// own statistics, as they cover only what was checked.
struct CheckedWidthStatistics {
    double dMax = 0.0;
    double dMin = 0.0;
    double dMean = 0.0;
};

CheckedWidthStatistics ComputeCheckedWidthStatistics(const ComponentList& components,
                                                     const std::vector<CheckItemInfo>& items,
                                                     int nComp);

} // namespace kerfan
