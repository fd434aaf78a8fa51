#include "CheckedWidthStatistics.h"

#include "ReportAccumulator.h"

#include "encoding/TextCodec.h"

namespace kerfan {

namespace {

// The checked points of component nComp that `measured` accepts, each added as `value` says.
template <class Measured, class Value>
ReportAccumulator Accumulate(const COMPOTENT& component, const std::vector<CheckItemInfo>& items,
                             int nComp, int decimals, Measured measured, Value value) {
    ReportAccumulator sum;
    for (const CheckItemInfo& item : items) {
        if (item.nComp != nComp || item.nPoint < 0)
            continue;
        const IMAGEINFO& point = *component.arrPoints[static_cast<std::size_t>(item.nPoint)];
        if (measured(point))
            sum.Add(value(point), decimals);
    }
    return sum;
}

std::optional<double> Mapped(const std::optional<double>& value, auto map) {
    return value ? std::optional<double>(map(*value)) : std::nullopt;
}

} // namespace

ReportStatistics ComputeCheckedWidthStatistics(const COMPOTENT& component,
                                               const std::vector<CheckItemInfo>& items, int nComp,
                                               WidthDivision division) {
    const ReportStatistics px =
        Accumulate(
            component, items, nComp, 2, [](const IMAGEINFO& point) { return point.HasWidth(); },
            [](const IMAGEINFO& point) { return point.fWidthPx; })
            .Figures();
    const auto scale = static_cast<double>(component.fScale);
    const auto extreme = [&](double widthPx) {
        if (division == WidthDivision::AsTables)
            return static_cast<double>(
                WidthMillimetres(static_cast<float>(widthPx), component.fScale));
        return widthPx / scale;
    };
    return {Mapped(px.dMax, extreme), Mapped(px.dMin, extreme),
            Mapped(px.dMean, [&](double widthPx) { return widthPx / scale; })};
}

ReportStatistics ComputeCheckedDepthStatistics(const COMPOTENT& component,
                                               const std::vector<CheckItemInfo>& items, int nComp) {
    return Accumulate(
               component, items, nComp, 0, [](const IMAGEINFO& point) { return point.HasDepth(); },
               [](const IMAGEINFO& point) { return point.EffectiveDepth(); })
        .Figures();
}

std::string MeasuredText(const std::optional<double>& value, std::string (*text)(double)) {
    return value ? text(*value) : kNotMeasuredText;
}

std::string MeasuredTimeText(const std::string& gbkTime) {
    if (gbkTime.empty() || gbkTime == kNoTime)
        return kNotMeasuredText;
    return GbkToUtf8(gbkTime);
}

} // namespace kerfan
