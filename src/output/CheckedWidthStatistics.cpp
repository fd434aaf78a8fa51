#include "CheckedWidthStatistics.h"

#include "ReportAccumulator.h"

namespace kerfan {

CheckedWidthStatistics ComputeCheckedWidthStatistics(const ComponentList& components,
                                                     const std::vector<CheckItemInfo>& items,
                                                     int nComp) {
    const COMPOTENT& component = *components[static_cast<std::size_t>(nComp)];
    ReportAccumulator widths;
    for (const CheckItemInfo& item : items) {
        if (item.nComp == nComp && item.nPoint >= 0)
            widths.Add(component.arrPoints[static_cast<std::size_t>(item.nPoint)]->fWidthPx, 2);
    }
    // The extremes are widths as stored (floats), shown as the tables show them.
    return {WidthMillimetres(static_cast<float>(widths.dMax), component.fScale),
            WidthMillimetres(static_cast<float>(widths.dMin), component.fScale),
            widths.Mean() / static_cast<double>(component.fScale)};
}

} // namespace kerfan
