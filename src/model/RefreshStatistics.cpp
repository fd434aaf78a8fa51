#include "RefreshStatistics.h"

#include "Numeric.h"

namespace kerfan {

namespace {

bool Eligible(const std::string& time) {
    return !time.empty() && time.front() != '0';
}

// Running sum, count and extremes of one measured quantity.
struct Accumulator {
    double dSum = 0.0;
    double dMax = 0.0;
    double dMin = 0.0;
    int nCount = 0;

    void Add(double value, int decimals) {
        dSum += RoundTo(value, decimals);
        ++nCount;
        if (!HoldsValue(dMax)) {
            dMax = dSum;
            dMin = dSum;
            return;
        }
        if (value <= dMin)
            dMin = value;
        if (dMax <= value)
            dMax = value;
    }

    double Average() const { return nCount < 1 ? 0.0 : dSum / nCount; }
};

} // namespace

std::string RefreshedCreationTime(const IMAGEINFO& firstPoint) {
    const std::string widthTime = firstPoint.strWidthTime;
    const std::string depthTime = firstPoint.szDepthTime();
    const bool widthFirst = widthTime < depthTime;
    const std::string& smaller = widthFirst ? widthTime : depthTime;
    const std::string& other = widthFirst ? depthTime : widthTime;
    return Eligible(smaller) ? smaller : other;
}

void RefreshStatistics(COMPOTENT& component) {
    Accumulator width;
    Accumulator depth;
    for (const auto& point : component.arrPoints) {
        if (point->HasWidth())
            width.Add(WidthMillimetres(point->fWidthPx, component.fScale), 2);
        if (point->HasDepth())
            depth.Add(point->EffectiveDepth(), 0);
    }

    // Widths were summed in millimetres; the component keeps them in pixels.
    const double scale = component.fScale;
    component.nPointCount = static_cast<int>(component.arrPoints.size());
    component.fMaxWidth = static_cast<float>(width.dMax * scale);
    component.fMinWidth = static_cast<float>(width.dMin * scale);
    component.fAvgWidth = static_cast<float>(width.Average() * scale);
    component.fMaxDepth = static_cast<float>(depth.dMax);
    component.fMinDepth = static_cast<float>(depth.dMin);
    component.fAvgDepth = static_cast<float>(depth.Average());
}

} // namespace kerfan
