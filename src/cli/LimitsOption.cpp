#include "LimitsOption.h"

#include "model/WidthLimitsText.h"

#include <CLI/CLI.hpp>

namespace kerfan::cli {

void AddLimitsOption(CLI::App& command, std::optional<WidthLimits>& limits) {
    const CLI::Validator takeable(
        [](std::string& text) {
            const ParsedWidthLimits parsed = ParseWidthLimits(text);
            return parsed.refusal == WidthLimitsRefusal::None ? std::string()
                                                              : WidthLimitsRefusalEnglish(parsed);
        },
        "MM,MM...");
    command
        .add_option_function<std::string>(
            "--limits",
            [&limits](const std::string& text) {
                const std::vector<double> parsed = ParseWidthLimits(text).arrLimits;
                limits = WidthLimits{parsed, DefaultWidthClassColours(parsed.size() + 1)};
            },
            "Judge widths by these limits in millimetres, ascending, at most four (0.2,0.3)")
        ->check(takeable);
}

} // namespace kerfan::cli
