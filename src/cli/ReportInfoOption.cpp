#include "ReportInfoOption.h"

#include "fs/FilePath.h"
#include "output/ReportParticularsFile.h"

#include <CLI/CLI.hpp>

namespace kerfan::cli {

void AddReportInfoOption(CLI::App& command, std::optional<ReportParticulars>& particulars) {
    command.add_option_function<std::string>(
        "--report-info",
        [&particulars](const std::string& path) {
            ParticularsReading reading = ReadReportParticulars(PathFromUtf8(path));
            if (!reading.bFound)
                throw CLI::ValidationError("--report-info", path + ": no such file");
            if (reading.IsDamaged())
                throw CLI::ValidationError("--report-info",
                                           path + ": " + ParticularsProblemEnglish(reading));
            particulars = std::move(reading.particulars);
        },
        "The report's particulars (project, client, signers...) as a JSON object");
}

} // namespace kerfan::cli
