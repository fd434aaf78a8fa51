#include "CheckedWidthStatistics.h"

#include "ReportAccumulator.h"

namespace kerfan {

ReportStatistics ComputeCheckedWidthStatistics(const COMPOTENT& component,
                                               const std::vector<CheckItemInfo>& items, int nComp,
                                               WidthDivision division) {
    ReportAccumulator widths;
    for (const CheckItemInfo& item : items) {
        if (item.nComp == nComp && item.nPoint >= 0)
            widths.Add(component.arrPoints[static_cast<std::size_t>(item.nPoint)]->fWidthPx, 2);
    }
    const auto millimetres = [&](double widthPx) {
        if (division == WidthDivision::AsTables)
            return static_cast<double>(
                WidthMillimetres(static_cast<float>(widthPx), component.fScale));
        return widthPx / static_cast<double>(component.fScale);
    };
    return {millimetres(widths.dMax), millimetres(widths.dMin),
            widths.Mean() / static_cast<double>(component.fScale)};
}

} // namespace kerfan
