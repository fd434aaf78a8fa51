#include "WidthLimitsText.h"

#include "encoding/Numeric.h"
#include "encoding/TwoLanguages.h"

#include <array>
#include <charconv>

namespace kerfan {

namespace {

constexpr std::string_view kFullWidthComma = "\xEF\xBC\x8C"; // "，"
constexpr int kLimitDecimals = 2;

std::vector<std::string_view> Items(std::string_view text) {
    std::vector<std::string_view> items;
    std::size_t start = 0;
    const auto take = [&](std::size_t end) {
        if (end > start)
            items.push_back(text.substr(start, end - start));
    };
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t separator =
            text.substr(i).starts_with(kFullWidthComma)
                ? kFullWidthComma.size()
                : (text[i] == ',' || text[i] == ' ' || text[i] == '\t' ? 1 : 0);
        if (separator == 0) {
            ++i;
            continue;
        }
        take(i);
        i += separator;
        start = i;
    }
    take(text.size());
    return items;
}

// Digits with at most one point and an optional leading minus: nothing else is a limit.
bool IsDecimal(std::string_view item, std::size_t& decimals) {
    if (item.starts_with('-'))
        item.remove_prefix(1);
    const std::size_t point = item.find('.');
    const std::string_view whole = item.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : item.substr(point + 1);
    const auto digits = [](std::string_view part) {
        return part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    decimals = fraction.size();
    return digits(whole) && digits(fraction) && whole.size() + fraction.size() > 0;
}

ParsedWidthLimits Refused(WidthLimitsRefusal refusal, std::string_view item = {}) {
    return {{}, refusal, std::string(item)};
}

} // namespace

ParsedWidthLimits ParseWidthLimits(std::string_view text) {
    const std::vector<std::string_view> items = Items(text);
    if (items.empty())
        return Refused(WidthLimitsRefusal::Empty);
    std::vector<double> limits;
    for (const std::string_view item : items) {
        std::size_t decimals = 0;
        double value = 0;
        if (!IsDecimal(item, decimals) ||
            std::from_chars(item.data(), item.data() + item.size(), value).ec != std::errc())
            return Refused(WidthLimitsRefusal::NotANumber, item);
        if (value < 0)
            return Refused(WidthLimitsRefusal::Negative, item);
        if (decimals > kLimitDecimals)
            return Refused(WidthLimitsRefusal::TooPrecise, item);
        limits.push_back(value);
    }
    if (limits.size() > kMaxWidthLimits)
        return Refused(WidthLimitsRefusal::TooMany);
    for (std::size_t i = 1; i < limits.size(); ++i)
        if (limits[i] <= limits[i - 1])
            return Refused(WidthLimitsRefusal::NotAscending, items[i]);
    return {std::move(limits), WidthLimitsRefusal::None, {}};
}

namespace {

// By WidthLimitsRefusal; "{}" is the item refused, or for TooMany the most there may be.
constexpr std::array<TwoLanguages, 7> kRefusalWords{{
    {"", ""},
    {"no limit given", "请至少填写一个限值"},
    {"\"{}\" is not a number", "“{}”不是数字"},
    {"a limit cannot be negative: {}", "限值不能为负数：{}"},
    {"a limit has at most two decimals: {}", "限值最多两位小数：{}"},
    {"the limits must ascend: {} is not above the limit before it",
     "限值须从小到大排列：{} 不大于前一个限值"},
    {"at most {} limits", "最多 {} 个限值"},
}};
static_assert(kRefusalWords.size() == static_cast<std::size_t>(WidthLimitsRefusal::TooMany) + 1);

std::string RefusalIn(const ParsedWidthLimits& parsed, bool bChinese) {
    const std::string detail = parsed.refusal == WidthLimitsRefusal::TooMany
                                   ? std::to_string(kMaxWidthLimits)
                                   : parsed.strItem;
    return FillIn(kRefusalWords[static_cast<std::size_t>(parsed.refusal)].In(bChinese), detail);
}

} // namespace

std::string WidthLimitsRefusalText(const ParsedWidthLimits& parsed) {
    return RefusalIn(parsed, true);
}

std::string WidthLimitsRefusalEnglish(const ParsedWidthLimits& parsed) {
    return RefusalIn(parsed, false);
}

std::string LimitText(double limit) {
    return FixedText(limit, kLimitDecimals);
}

std::string LimitsText(const std::vector<double>& limits) {
    std::string text;
    for (const double limit : limits)
        text += (text.empty() ? "" : ", ") + LimitText(limit);
    return text;
}

std::string WidthClassRangeText(const std::vector<double>& limits, int nClass) {
    const auto k = static_cast<std::size_t>(nClass);
    if (k >= limits.size())
        return "超过 " + LimitText(limits.back()) + " mm";
    if (k == 0)
        return "不超过 " + LimitText(limits.front()) + " mm";
    return LimitText(limits[k - 1]) + " ~ " + LimitText(limits[k]) + " mm";
}

std::string BeyondLastLimitStatus(const WidthLimits& limits, int nPoints) {
    return "超过 " + LimitText(limits.arrLimits.back()) + " mm：" + std::to_string(nPoints) +
           " 个测点";
}

std::string BeyondLastLimitReportLine(const WidthLimits& limits, int nPoints) {
    return "超过 " + LimitText(limits.arrLimits.back()) + " mm 的测点：" + std::to_string(nPoints) +
           " 个";
}

} // namespace kerfan
