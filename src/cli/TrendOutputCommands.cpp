#include "TrendOutputCommands.h"

#include "CliStatus.h"
#include "HeadlessGui.h"
#include "LimitsOption.h"
#include "OutputTarget.h"
#include "ReportInfoOption.h"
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
    // The printed report's only.
    std::optional<ReportParticulars> particulars;
    std::optional<WidthLimits> limits;
    bool bPlotAll = false;
};

using TrendWriter = std::function<bool(const TrendSeries&, const TrendOutputOptions&, FileReason&)>;

int RunTrendOutput(const TrendOutputOptions& options, const TrendWriter& write) {
    if (const int status = CheckReportTarget(options.out, RoundFiles(options.inputs.paths));
        status != kExitOk)
        return status;
    TrendBuild build;
    if (const int status = LoadTrend(options.inputs, build); status != kExitOk)
        return status;
    FileReason error;
    if (!write(build.series, options, error)) {
        PrintFailure(options.out, "cannot be written (" + EnglishText(error) + ")");
        return kExitOutput;
    }
    return kExitOk;
}

// The command's own options are added by `addOptions`.
void AddTrendOutputCommand(
    CLI::App& app, int& exitStatus, const char* name, const char* description, const char* outHelp,
    TrendWriter write, const std::function<void(CLI::App&, TrendOutputOptions&)>& addOptions = {}) {
    CLI::App* command = app.add_subcommand(name, description);
    auto options = std::make_shared<TrendOutputOptions>();
    if (addOptions)
        addOptions(*command, *options);
    command->add_option("OUT", options->out, outHelp)->required();
    AddTrendInputs(*command, options->inputs);
    command->callback([options, &exitStatus, write = std::move(write)] {
        exitStatus = RunTrendOutput(*options, write);
    });
}

} // namespace

void AddTrendXlsxCommand(CLI::App& app, int& exitStatus) {
    AddTrendOutputCommand(
        app, exitStatus, "trend-xlsx", "Write the trend table of the rounds FILE... as a workbook",
        "The workbook to write (.xlsx)",
        [](const TrendSeries& series, const TrendOutputOptions& options, FileReason& error) {
            // The workbook library reports its failures on stderr, naming its
            // temporary file.
            const SilencedStderr quiet;
            return WriteReportWorkbook(LayOutTrendSheet(series), options.out, error);
        });
}

void AddTrendPdfCommand(CLI::App& app, int& exitStatus) {
    AddTrendOutputCommand(
        app, exitStatus, "trend-pdf",
        "Write the printed trend report of the rounds FILE... as a PDF", "The PDF file to write",
        [](const TrendSeries& series, const TrendOutputOptions& options, FileReason& error) {
            const HeadlessGui gui;
            return WriteTrendPdf(
                options.out, series, error,
                {Particulars(options.particulars), Marking(options.limits), options.bPlotAll});
        },
        [](CLI::App& command, TrendOutputOptions& options) {
            AddReportInfoOption(command, options.particulars);
            AddLimitsOption(command, options.limits);
            command.add_flag("--plot-all", options.bPlotAll,
                             "With --report-info, plot the points whose width "
                             "never changed too");
        });
}

} // namespace kerfan::cli
