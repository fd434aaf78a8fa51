#include "TrendInputs.h"

#include "CliStatus.h"
#include "trend/MonitoringRounds.h"
#include "trend/TrendTexts.h"

#include <CLI/CLI.hpp>

namespace kerfan::cli {

void AddTrendInputs(CLI::App& command, TrendOptions& options) {
    command
        .add_option("--threshold", options.threshold,
                    "Growth from the first round, in mm, that flags a point (default 0.05)")
        ->check(CLI::NonNegativeNumber);
    command
        .add_option("FILE", options.paths,
                    "One measurement file (.dat) per round, or folders of them, in any order")
        ->required();
}

int LoadTrend(const TrendOptions& options, TrendBuild& build) {
    const RoundsRead read = ReadRounds(RoundFiles(options.paths));
    if (!read.Ok()) {
        PrintFailure(read.strFailedFile, ReadFailureReason(read.failure));
        return kExitInput;
    }
    build = BuildTrendSeries(read.rounds, options.threshold);
    if (build.Ok())
        return kExitOk;
    PrintFailure(build.strFile.empty() ? "trend" : build.strFile, EnglishTrendProblem(build));
    return build.problem == TrendProblem::OneRound ? kExitUsage : kExitInput;
}

} // namespace kerfan::cli
