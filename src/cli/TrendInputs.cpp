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
    const RoundsRead read = ReadRounds(RoundFiles(options.paths));
    if (!read.Ok()) {
        PrintFailure(read.strFailedFile, ReadFailureReason(read.failure));
        return kExitInput;
    }
    const std::vector<RoundDoubt> doubts = FindRoundDoubts(read.rounds);
    const std::vector<bool> counted =
        CountedRounds(read.rounds.size(), doubts, options.keepDoubtful);
    for (const RoundDoubt& doubt : doubts)
        PrintFailure(read.rounds[doubt.nRound].strFile,
                     (counted[doubt.nRound] ? "counted, but it "
                                            : "left out (--keep-doubtful counts it): ") +
                         EnglishDoubtText(read.rounds, doubt));
    build = BuildTrendSeries(SelectRounds(read.rounds, counted), options.threshold);
    if (build.Ok())
        return kExitOk;
    PrintFailure(build.strFile.empty() ? "trend" : build.strFile, EnglishTrendProblem(build));
    return build.problem == TrendProblem::OneRound ? kExitUsage : kExitInput;
}

} // namespace kerfan::cli
