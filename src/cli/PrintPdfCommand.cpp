#include "PrintPdfCommand.h"

#include "CheckArguments.h"
#include "CheckedInputs.h"
#include "CliStatus.h"
#include "HeadlessGui.h"
#include "InputLoader.h"
#include "LimitsOption.h"
#include "OutputTarget.h"
#include "ReportInfoOption.h"

#include "document/KerfanDoc.h"
#include "model/CheckedItems.h"
#include "output/PdfWriter.h"

#include <CLI/CLI.hpp>

#include <map>
#include <memory>

namespace kerfan::cli {

namespace {

struct PrintPdfOptions {
    ReportType report = REPORT_WIDTH;
    std::vector<std::string> checks;
    std::optional<WidthLimits> limits;
    std::optional<ReportParticulars> particulars;
    std::string out;
    std::vector<std::string> paths;
};

int RunPrintPdf(const PrintPdfOptions& options) {
    if (const int status = CheckReportTarget(options.out, options.paths); status != kExitOk)
        return status;
    CKerfanDoc doc;
    doc.SetWidthSettings(LimitSettings(options.limits));
    std::vector<CheckItemInfo> checkItems;
    if (const int status = LoadCheckedItems(options.paths, options.checks, true, doc, checkItems);
        status != kExitOk)
        return status;
    if (checkItems.empty()) {
        PrintFailure(options.out, "nothing written: no component or point is checked");
        return kExitOutput;
    }
    const HeadlessGui gui;
    FileReason error;
    if (!WriteReportPdf(options.out, doc.Components(), checkItems, options.report, error, {},
                        doc.WidthSettings().Marking(), Particulars(options.particulars))) {
        PrintFailure(options.out, "cannot be written (" + EnglishText(error) + ")");
        return kExitOutput;
    }
    return kExitOk;
}

} // namespace

void AddPrintPdfCommand(CLI::App& app, int& exitStatus) {
    CLI::App* command = app.add_subcommand(
        "print-pdf", "Write the printed width or depth report of the checked items as a PDF");
    auto options = std::make_shared<PrintPdfOptions>();
    const std::map<std::string, ReportType> reports{{"width", REPORT_WIDTH},
                                                    {"depth", REPORT_DEPTH}};
    command->add_option("--report", options->report, "The report: width or depth")
        ->required()
        ->transform(CLI::CheckedTransformer(reports));
    AddLimitsOption(*command, options->limits);
    AddReportInfoOption(*command, options->particulars);
    AddCheckOption(*command, options->checks);
    command->add_option("OUT", options->out, "The PDF file to write")->required();
    AddInputFiles(*command, options->paths);
    command->callback([options, &exitStatus] { exitStatus = RunPrintPdf(*options); });
}

} // namespace kerfan::cli
