#include "CheckedWidthStatistics.h"

#include "model/Numeric.h"

namespace kerfan {

CheckedWidthStatistics ComputeCheckedWidthStatistics(const ComponentList& components,
                                                     const std::vector<CheckItemInfo>& items,
                                                     int nComp) {
    const COMPOTENT& component = *components[static_cast<std::size_t>(nComp)];
    float fMax = 0.0F;
    float fMin = 0.0F;
    double dSum = 0.0;
    int nCount = 0;
    for (const CheckItemInfo& item : items) {
        if (item.nComp != nComp || item.nPoint < 0)
            continue;
        const float v = component.arrPoints[static_cast<std::size_t>(item.nPoint)]->fWidthPx;
        if (v >= fMax)
            fMax = v;
        if (nCount == 0 || v <= fMin)
            fMin = v;
        // The mean is of the widths as shown, two decimals, so it agrees with the table.
        dSum += RoundTo(static_cast<double>(v), 2);
        ++nCount;
    }
    const double dMeanPx = nCount > 0 ? dSum / nCount : 0.0;
    return {WidthMillimetres(fMax, component.fScale), WidthMillimetres(fMin, component.fScale),
            dMeanPx / static_cast<double>(component.fScale)};
}

} // namespace kerfan
