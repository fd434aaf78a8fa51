#include "TrendOutputCommands.h"

#include "CliStatus.h"
#include "HeadlessGui.h"
#include "OutputTarget.h"
#include "SilencedStderr.h"
#include "TrendInputs.h"
#include "output/TrendPdfWriter.h"
#include "output/TrendSheetLayout.h"
#include "output/XlsxWriter.h"
#include "trend/MonitoringRounds.h"

#include <CLI/CLI.hpp>

#include <functional>
#include <memory>

namespace kerfan::cli {

namespace {

struct TrendOutputOptions {
    std::string out;
    TrendOptions inputs;
};

using TrendWriter = std::function<bool(const TrendSeries&, const std::string&, FileReason&)>;

int RunTrendOutput(const TrendOutputOptions& options, const TrendWriter& write) {
    if (const int status = CheckReportTarget(options.out, RoundFiles(options.inputs.paths));
        status != kExitOk)
        return status;
    TrendBuild build;
    if (const int status = LoadTrend(options.inputs, build); status != kExitOk)
        return status;
    FileReason error;
    if (!write(build.series, options.out, error)) {
        PrintFailure(options.out, "cannot be written (" + EnglishText(error) + ")");
        return kExitOutput;
    }
    return kExitOk;
}

void AddTrendOutputCommand(CLI::App& app, int& exitStatus, const char* name,
                           const char* description, const char* outHelp, TrendWriter write) {
    CLI::App* command = app.add_subcommand(name, description);
    auto options = std::make_shared<TrendOutputOptions>();
    command->add_option("OUT", options->out, outHelp)->required();
    AddTrendInputs(*command, options->inputs);
    command->callback([options, &exitStatus, write = std::move(write)] {
        exitStatus = RunTrendOutput(*options, write);
    });
}

} // namespace

void AddTrendXlsxCommand(CLI::App& app, int& exitStatus) {
    AddTrendOutputCommand(app, exitStatus, "trend-xlsx",
                          "Write the trend table of the rounds FILE... as a workbook",
                          "The workbook to write (.xlsx)",
                          [](const TrendSeries& series, const std::string& out, FileReason& error) {
                              // The workbook library reports its failures on stderr, naming its
                              // temporary file.
                              const SilencedStderr quiet;
                              return WriteReportWorkbook(LayOutTrendSheet(series), out, error);
                          });
}

void AddTrendPdfCommand(CLI::App& app, int& exitStatus) {
    AddTrendOutputCommand(app, exitStatus, "trend-pdf",
                          "Write the printed trend report of the rounds FILE... as a PDF",
                          "The PDF file to write",
                          [](const TrendSeries& series, const std::string& out, FileReason& error) {
                              const HeadlessGui gui;
                              return WriteTrendPdf(out, series, error);
                          });
}

} // namespace kerfan::cli
