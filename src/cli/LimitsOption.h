#pragma once

#include "model/WidthLimits.h"

#include <optional>

namespace CLI {
class App;
}

namespace kerfan::cli {

// The --limits MM,MM... option of the subcommands that judge widths: up to four ascending limits
// in millimetres, with the default class colours. Limits that cannot be taken are a usage error
// naming the reason.
void AddLimitsOption(CLI::App& command, std::optional<WidthLimits>& limits);

// The limits an output marks widths by: none without the option.
inline const WidthLimits* Marking(const std::optional<WidthLimits>& limits) {
    return limits ? &*limits : nullptr;
}

// The document's setting the option makes: without it the outputs mark nothing.
inline WidthLimitSettings LimitSettings(const std::optional<WidthLimits>& limits) {
    return limits ? WidthLimitSettings{*limits, true} : WidthLimitSettings{};
}

} // namespace kerfan::cli
