#include "CheckArguments.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <string_view>

namespace kerfan::cli {

namespace {

// A whole decimal number below limit, nothing else.
std::optional<std::size_t> ParseIndex(std::string_view text, std::size_t limit) {
    std::size_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (text.empty() || failure != std::errc() || stop != end || value >= limit)
        return std::nullopt;
    return value;
}

} // namespace

void AddCheckOption(CLI::App& command, std::vector<std::string>& items) {
    command
        .add_option("--check", items,
                    "Check an item before collecting: C (component and its points), C: "
                    "(component alone), C:P (one point); indices from 0")
        ->allow_extra_args(false);
}

std::optional<std::vector<ComponentChecks>>
ChecksFromArguments(const std::vector<std::string>& items, const ComponentList& components,
                    std::string& error) {
    std::vector<ComponentChecks> checks;
    checks.reserve(components.size());
    for (const auto& component : components)
        checks.push_back(
            {items.empty(), std::vector<bool>(component->arrPoints.size(), items.empty())});

    for (const std::string& item : items) {
        const std::string_view text = item;
        const std::size_t colon = text.find(':');
        const auto comp = ParseIndex(text.substr(0, colon), checks.size());
        if (!comp) {
            error = "--check " + item + ": no such component";
            return std::nullopt;
        }
        ComponentChecks& entry = checks[*comp];
        if (colon == std::string_view::npos) {
            entry.checked = true;
            entry.points.assign(entry.points.size(), true);
            continue;
        }
        const std::string_view pointText = text.substr(colon + 1);
        if (pointText.empty()) {
            entry.checked = true;
            continue;
        }
        const auto point = ParseIndex(pointText, entry.points.size());
        if (!point) {
            error = "--check " + item + ": no such point";
            return std::nullopt;
        }
        entry.points[*point] = true;
    }
    return checks;
}

} // namespace kerfan::cli
