#include "ReportXlsxCommand.h"

#include "CheckArguments.h"
#include "CheckedInputs.h"
#include "CliStatus.h"
#include "InputLoader.h"
#include "LimitsOption.h"
#include "OutputTarget.h"
#include "ReportInfoOption.h"
#include "SilencedStderr.h"
#include "document/KerfanDoc.h"
#include "output/ReportLayout.h"
#include "output/XlsxWriter.h"

#include <CLI/CLI.hpp>

#include <memory>

namespace kerfan::cli {

namespace {

struct ReportOptions {
    std::string out;
    std::vector<std::string> checks;
    std::optional<WidthLimits> limits;
    std::optional<ReportParticulars> particulars;
    std::vector<std::string> paths;
};

int RunReportXlsx(const ReportOptions& options) {
    if (const int status = CheckReportTarget(options.out, options.paths); status != kExitOk)
        return status;
    CKerfanDoc doc;
    doc.SetWidthSettings(LimitSettings(options.limits));
    std::vector<CheckItemInfo> items;
    if (const int status = LoadCheckedItems(options.paths, options.checks, true, doc, items);
        status != kExitOk)
        return status;
    if (items.empty()) {
        PrintFailure(options.out, "nothing written: no component or point is checked");
        return kExitOutput;
    }
    FileReason error;
    bool written = false;
    {
        // The workbook library reports its failures on stderr, naming its temporary file.
        const SilencedStderr quiet;
        written = WriteReportWorkbook(LayOutReportWorkbook(doc.Components(), items,
                                                           doc.WidthSettings().Marking(),
                                                           Particulars(options.particulars)),
                                      options.out, error);
    }
    if (!written) {
        PrintFailure(options.out, "cannot be written (" + EnglishText(error) + ")");
        return kExitOutput;
    }
    return kExitOk;
}

} // namespace

void AddReportXlsxCommand(CLI::App& app, int& exitStatus) {
    CLI::App* command = app.add_subcommand(
        "report-xlsx", "Write the width report of the checked items as the workbook OUT");
    auto options = std::make_shared<ReportOptions>();
    AddLimitsOption(*command, options->limits);
    AddReportInfoOption(*command, options->particulars);
    AddCheckOption(*command, options->checks);
    command->add_option("OUT", options->out, "The workbook to write (.xlsx)")->required();
    AddInputFiles(*command, options->paths);
    command->callback([options, &exitStatus] { exitStatus = RunReportXlsx(*options); });
}

} // namespace kerfan::cli
