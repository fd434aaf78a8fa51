#pragma once

#include "trend/TrendSeries.h"

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace kerfan::cli {

struct TrendOptions {
    double threshold = kDefaultGrowthThreshold;
    bool keepDoubtful = false;
    std::vector<std::string> paths;
};

// --threshold MM, --keep-doubtful and the FILE... of the rounds (folders stand for their .dat
// files).
void AddTrendInputs(CLI::App& command, TrendOptions& options);

// Reads the rounds and makes their series. A file that cannot be read or a set of rounds that
// makes no series is reported, naming the file: kExitInput, or kExitUsage for a single round.
// Each file that may be no round of its own is named on stderr; those that repeat part of
// another round are left out unless kept.
int LoadTrend(const TrendOptions& options, TrendBuild& build);

} // namespace kerfan::cli
