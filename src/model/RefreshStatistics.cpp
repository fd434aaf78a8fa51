#include "RefreshStatistics.h"

#include "ComponentStatistics.h"

namespace kerfan {

namespace {

bool Eligible(const std::string& time) {
    return !time.empty() && time.front() != '0';
}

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
    component.nPointCount = static_cast<int>(component.arrPoints.size());
    ComputeLoadStatistics(component);
}

} // namespace kerfan
