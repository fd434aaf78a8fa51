#include "OutputTarget.h"

#include "CliStatus.h"
#include "dat/FileNameRule.h"
#include "fs/FilePath.h"

#include <filesystem>
#include <system_error>

namespace kerfan::cli {

int CheckNotAnInput(const std::string& out, const std::vector<std::string>& inputs) {
    for (const std::string& input : inputs) {
        std::error_code ec;
        if (std::filesystem::equivalent(PathFromUtf8(out), PathFromUtf8(input), ec)) {
            PrintFailure(out, "refused: it is the input file " + input);
            return kExitUsage;
        }
    }
    return kExitOk;
}

int CheckReportTarget(const std::string& out, const std::vector<std::string>& inputs) {
    if (const int status = CheckNotAnInput(out, inputs); status != kExitOk)
        return status;
    if (IsMeasurementFileName(out)) {
        PrintFailure(out, "refused: a report is never written over a measurement file (.dat)");
        return kExitUsage;
    }
    return kExitOk;
}

} // namespace kerfan::cli
