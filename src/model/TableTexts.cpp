#include "TableTexts.h"

#include "Numeric.h"
#include "TextCodec.h"

namespace kerfan {

std::string DatePart(std::string_view dateTime) {
    const std::size_t space = dateTime.find(' ');
    return std::string(space == std::string_view::npos ? std::string_view()
                                                       : dateTime.substr(0, space));
}

std::string TimePart(std::string_view dateTime) {
    const std::size_t space = dateTime.find(' ');
    return std::string(space == std::string_view::npos ? dateTime : dateTime.substr(space));
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::vector<std::string> ComponentRowTexts(const COMPOTENT& component, int index) {
    const std::string createTime = GbkToUtf8(component.strCreateTime);
    return {
        std::to_string(index + 1),
        component.strName,
        TestTypeText(component.nTestType),
        std::to_string(component.nPointCount),
        DatePart(createTime),
        TimePart(createTime),
        FixedText(WidthMillimetres(component.fMaxWidth, component.fScale), 2),
        FixedText(WidthMillimetres(component.fMinWidth, component.fScale), 2),
        FixedText(WidthMillimetres(component.fAvgWidth, component.fScale), 2),
        FixedText(component.fMaxDepth, 0),
        FixedText(component.fMinDepth, 0),
        FixedText(component.fAvgDepth, 0),
        GbkToUtf8(component.strRemark),
    };
}

std::vector<std::string> PointRowTexts(const IMAGEINFO& point, float scale, int index) {
    const std::string widthTime = GbkToUtf8(point.strWidthTime);
    const std::string depthTime = GbkToUtf8(point.szDepthTime());
    return {
        std::to_string(index + 1),
        GbkToUtf8(point.strName),
        FixedText(WidthMillimetres(point.fWidthPx, scale), 2),
        DatePart(widthTime),
        TimePart(widthTime),
        FixedText(point.EffectiveDepth(), 0),
        DatePart(depthTime),
        TimePart(depthTime),
        GbkToUtf8(point.strRemark),
    };
}

} // namespace kerfan
