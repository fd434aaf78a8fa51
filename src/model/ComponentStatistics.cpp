/*
 * Derives a component's summary values from its points: extremes and averages of width and depth
 * in one pass, and a creation time from the first point alone. Points without a measurement are
 * left out of that measurement's count, so they do not pull the average down.
 */
#include "ComponentStatistics.h"

#include "encoding/Numeric.h"

namespace kerfan {

void ComputeLoadStatistics(COMPOTENT& component) {
    float widthSum = 0.0F;
    float widthMax = 0.0F;
    float widthMin = 0.0F;
    int widthCount = 0;
    float depthSum = 0.0F;
    float depthMax = 0.0F;
    float depthMin = 0.0F;
    int depthCount = 0;

    for (const auto& point : component.arrPoints) {
        if (point->HasWidth()) {
            // The sum takes rounded widths but the extremes take the raw value, so the average can
            // differ slightly from one worked out from unrounded widths.
            const float w = point->fWidthPx;
            // The rounded width is added as a double: one rounding to float per addition.
            widthSum = static_cast<float>(widthSum + RoundTo(w, 2));
            if (w >= widthMax)
                widthMax = w;
            // The first measured width always sets the minimum; otherwise the initial 0 would stay
            // below every positive width.
            if (widthCount == 0 || w <= widthMin)
                widthMin = w;
            ++widthCount;
        }
        if (point->HasDepth()) {
            const auto d = static_cast<float>(point->EffectiveDepth());
            depthSum = static_cast<float>(depthSum + RoundTo(d, 0));
            if (d > depthMax)
                depthMax = d;
            if (depthCount == 0 || d < depthMin)
                depthMin = d;
            ++depthCount;
        }
    }

    component.fMaxWidth = widthMax;
    component.fMinWidth = widthMin;
    component.fAvgWidth = widthCount > 0 ? widthSum / static_cast<float>(widthCount) : widthSum;
    component.fMaxDepth = depthMax;
    component.fMinDepth = depthMin;
    component.fAvgDepth = depthCount > 0 ? depthSum / static_cast<float>(depthCount) : depthSum;
}

std::string CreationTime(const COMPOTENT& component) {
    if (component.arrPoints.empty())
        return kNoTime;
    const IMAGEINFO& first = *component.arrPoints.front();
    const std::string depthTime = first.szDepthTime();
    if (!first.HasWidth())
        return depthTime;
    // Comparing the strings finds the earlier time as long as both use the fixed-width, year-first
    // layout of kNoTime.
    if (first.HasDepth())
        return first.strWidthTime < depthTime ? first.strWidthTime : depthTime;
    return first.strWidthTime;
}

} // namespace kerfan
