#include "PrintPdfCommand.h"

#include "CheckArguments.h"
#include "CliStatus.h"
#include "InputLoader.h"

#include "model/CheckedItems.h"
#include "model/KerfanDoc.h"
#include "output/PdfWriter.h"

#include <CLI/CLI.hpp>

#include <QGuiApplication>

#include <map>
#include <memory>

namespace kerfan::cli {

namespace {

struct PrintPdfOptions {
    ReportType report = REPORT_WIDTH;
    std::vector<std::string> checks;
    std::string out;
    std::vector<std::string> paths;
};

int RunPrintPdf(const PrintPdfOptions& options) {
    CKerfanDoc doc;
    if (const int status = LoadInputs(options.paths, doc); status != kExitOk)
        return status;
    std::string error;
    const auto checks = ChecksFromArguments(options.checks, doc.m_arrComponents, error);
    if (!checks) {
        PrintFailure("usage", error);
        return kExitUsage;
    }
    const std::vector<CheckItemInfo> checkItems = CollectCheckedItems(*checks, true);
    if (checkItems.empty()) {
        PrintFailure(options.out, "nothing written: no component or point is checked");
        return kExitOutput;
    }
    // Fonts and painting need a GUI application; a command-line tool shows no window.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kerfan-cli";
    static char* argv[] = {name, nullptr};
    const QGuiApplication application(argc, argv);

    if (!WriteReportPdf(options.out, doc.m_arrComponents, checkItems, options.report, error)) {
        PrintFailure(options.out, "cannot be written (" + error + ")");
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
    AddCheckOption(*command, options->checks);
    command->add_option("OUT", options->out, "The PDF file to write")->required();
    AddInputFiles(*command, options->paths);
    command->callback([options, &exitStatus] { exitStatus = RunPrintPdf(*options); });
}

} // namespace kerfan::cli
