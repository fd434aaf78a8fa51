#include "TrendInputs.h"

#include "CliStatus.h"
#include "trend/MonitoringRounds.h"
#include "trend/RoundDoubts.h"
#include "trend/TrendTexts.h"

#include <CLI/CLI.hpp>

namespace kerfan::cli {

void AddTrendInputs(CLI::App& command, TrendOptions& options) {
    command
        .add_option("--threshold", options.threshold,
                    "Growth from the first round, in mm, that flags a point (default 0.05)")
        ->check(CLI::NonNegativeNumber);
    command.add_flag("--keep-doubtful", options.keepDoubtful,
                     "Count files that look like part of another round (named on stderr)");
    command
        .add_option("FILE", options.paths,
                    "One measurement file (.dat) per round, or folders of them, in any order")
        ->required();
}

int LoadTrend(const TrendOptions& options, TrendBuild& build) {
    RoundsRead read = ReadRounds(RoundFiles(options.paths));
    if (!read.Ok()) {
        PrintFailure(read.strFailedFile, ReadFailureReason(read.failure));
        return kExitInput;
    }
    std::vector<bool> leftOut(read.rounds.size(), false);
    for (const RoundDoubt& doubt : FindRoundDoubts(read.rounds)) {
        const bool bLeftOut = doubt.LeavesOut() && !options.keepDoubtful;
        leftOut[doubt.nRound] = bLeftOut;
        PrintFailure(read.rounds[doubt.nRound].strFile,
                     (bLeftOut ? "left out (--keep-doubtful counts it): " : "counted, but it ") +
                         EnglishDoubtText(read.rounds, doubt));
    }
    std::vector<MonitoringRound> counted;
    for (std::size_t r = 0; r < read.rounds.size(); ++r) {
        if (!leftOut[r])
            counted.push_back(std::move(read.rounds[r]));
    }
    build = BuildTrendSeries(counted, options.threshold);
    if (build.Ok())
        return kExitOk;
    PrintFailure(build.strFile.empty() ? "trend" : build.strFile, EnglishTrendProblem(build));
    return build.problem == TrendProblem::OneRound ? kExitUsage : kExitInput;
}

} // namespace kerfan::cli
