#include "WidthLimits.h"

#include "Compotent.h"
#include "TestType.h"

#include "WidthText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kerfan {

namespace {

constexpr std::uint32_t kOrangeColour = 0xF06A00;
constexpr std::uint32_t kYellowGreenColour = 0xA8C000;

} // namespace

std::vector<std::uint32_t> DefaultWidthClassColours(std::size_t nClasses) {
    switch (nClasses) {
    case 0:
    case 1:
    case 2:
        return {kWithinLimitColour, kBeyondLimitColour};
    case 3:
        return {kWithinLimitColour, kBetweenLimitsColour, kBeyondLimitColour};
    case 4:
        return {kWithinLimitColour, kBetweenLimitsColour, kOrangeColour, kBeyondLimitColour};
    default:
        return {kWithinLimitColour, kYellowGreenColour, kBetweenLimitsColour, kOrangeColour,
                kBeyondLimitColour};
    }
}

int WidthClassOf(const WidthLimits& limits, double widthMillimetres) {
    const double shown = ShownWidth(widthMillimetres);
    if (std::isnan(shown))
        return kNoWidthClass;
    const auto beyond = std::lower_bound(limits.arrLimits.begin(), limits.arrLimits.end(), shown);
    return static_cast<int>(beyond - limits.arrLimits.begin());
}

bool HasWidthClass(const COMPOTENT& component, const IMAGEINFO& point) {
    const bool measuresWidth =
        component.nTestType == TEST_MONITORING || component.nTestType == TEST_INSPECTION;
    const bool marksPlaced = point.nX1 != 0 || point.nY1 != 0 || point.nX2 != 0 || point.nY2 != 0;
    return measuresWidth && point.HasWidth() && marksPlaced;
}

int PointWidthClass(const WidthLimits& limits, const COMPOTENT& component, const IMAGEINFO& point) {
    if (!HasWidthClass(component, point))
        return kNoWidthClass;
    return WidthClassOf(limits, WidthMillimetres(point.fWidthPx, component.fScale));
}

int ComponentWidthClass(const WidthLimits& limits, const COMPOTENT& component) {
    int widest = kNoWidthClass;
    for (const auto& point : component.arrPoints)
        widest = std::max(widest, PointWidthClass(limits, component, *point));
    return widest;
}

bool IsBeyondLastLimit(const WidthLimits& limits, int nClass) {
    return nClass != kNoWidthClass && nClass >= static_cast<int>(limits.arrLimits.size());
}

int CountBeyondLastLimit(const WidthLimits& limits, const COMPOTENT& component) {
    return static_cast<int>(
        std::count_if(component.arrPoints.begin(), component.arrPoints.end(), [&](const auto& p) {
            return IsBeyondLastLimit(limits, PointWidthClass(limits, component, *p));
        }));
}

std::uint32_t WidthClassColour(const WidthLimits& limits, int nClass) {
    if (limits.arrColours.empty())
        return DefaultWidthClassColours(limits.arrLimits.size() + 1).back();
    const auto index = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(nClass, 0)), 0,
                                               limits.arrColours.size() - 1);
    return limits.arrColours[index];
}

} // namespace kerfan
