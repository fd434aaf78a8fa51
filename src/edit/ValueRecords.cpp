#include "ValueRecords.h"

#include "dat/DatFormat.h"
#include "encoding/ByteFields.h"
#include "model/TableTexts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace kerfan {

namespace {

constexpr std::size_t kDoubleBytes = 8;

// An empty text stays empty, so that putting an empty date and time back restores it.
std::string JoinDateTime(std::string_view date, std::string_view time) {
    if (date.empty() && time.empty())
        return {};
    std::string text(date);
    text += ' ';
    text += time;
    return text;
}

bool Replace(std::string& field, std::string value) {
    const bool bChanged = field != value;
    field = std::move(value);
    return bChanged;
}

// The record holds the bytes of the field its kind names.
template <class Text> bool SwapText(Text& field, std::string& value) {
    Text next = Text::FromBytes(std::move(value));
    value = field.Bytes();
    field = std::move(next);
    return field.Bytes() != value;
}

bool SwapDate(std::string& dateTime, std::string& date) {
    std::string next = DateTimeWithDate(dateTime, date);
    date = std::string(WithoutTrailingBlanks(DatePart(dateTime)));
    return Replace(dateTime, std::move(next));
}

bool SwapTime(std::string& dateTime, std::string& time) {
    std::string next = DateTimeWithTime(dateTime, time);
    time = std::string(WithoutLeadingBlanks(TimePart(dateTime)));
    return Replace(dateTime, std::move(next));
}

// The depth time lives inside the depth block; it is swapped as a text all the same.
template <typename Swap> bool SwapDepthTime(IMAGEINFO& point, std::string& value, Swap swap) {
    std::string dateTime = point.szDepthTime();
    // An unchanged block stays shared with the point's copies.
    const bool bChanged = swap(dateTime, value);
    if (bChanged)
        point.SetDepthTime(dateTime);
    return bChanged;
}

bool SwapCorrectedDepth(IMAGEINFO& point, std::string& value) {
    if (value.size() != kDoubleBytes)
        return false;
    const auto* current = point.byDepthBlock().data() + kDepthBlockCorrected;
    if (std::equal(value.begin(), value.end(), reinterpret_cast<const char*>(current)))
        return false;
    auto* field = reinterpret_cast<char*>(point.MutableDepthBlock().data() + kDepthBlockCorrected);
    std::swap_ranges(value.begin(), value.end(), field);
    return true;
}

} // namespace

std::string DateTimeWithDate(std::string_view dateTime, std::string_view date) {
    const std::string time = TimePart(dateTime);
    return JoinDateTime(date, WithoutLeadingBlanks(time));
}

std::string DateTimeWithTime(std::string_view dateTime, std::string_view time) {
    const std::string date = DatePart(dateTime);
    return JoinDateTime(WithoutTrailingBlanks(date), time);
}

std::string DepthRecordValue(double corrected) {
    std::string value(kDoubleBytes, '\0');
    StoreDouble(reinterpret_cast<std::uint8_t*>(value.data()), corrected);
    return value;
}

double DepthFromText(std::string_view text) {
    text = WithoutLeadingBlanks(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Infinity and NaN are no depths a gauge measures.
    if (error != std::errc() || !std::isfinite(value))
        return 0;
    return value;
}

bool SwapValue(COMPOTENT& component, UndoItemInfo& record) {
    switch (record.nType) {
    case UNDO_COMP_NAME:
        return SwapText(component.strName, record.strValue);
    case UNDO_COMP_TYPE:
        std::swap(component.nTestType, record.nValue);
        return component.nTestType != record.nValue;
    case UNDO_COMP_REMARK:
        return SwapText(component.strRemark, record.strValue);
    default:
        break;
    }
    if (record.nPoint < 0 || record.nPoint >= static_cast<int>(component.arrPoints.size()))
        return false;
    IMAGEINFO& point = *component.arrPoints[static_cast<std::size_t>(record.nPoint)];
    switch (record.nType) {
    case UNDO_POINT_NAME:
        return SwapText(point.strName, record.strValue);
    case UNDO_DEPTH:
        return SwapCorrectedDepth(point, record.strValue);
    case UNDO_WIDTH_DATE:
        return SwapDate(point.strWidthTime, record.strValue);
    case UNDO_WIDTH_TIME:
        return SwapTime(point.strWidthTime, record.strValue);
    case UNDO_DEPTH_DATE:
        return SwapDepthTime(point, record.strValue, SwapDate);
    case UNDO_DEPTH_TIME:
        return SwapDepthTime(point, record.strValue, SwapTime);
    case UNDO_POINT_REMARK:
        return SwapText(point.strRemark, record.strValue);
    default:
        return false;
    }
}

} // namespace kerfan
