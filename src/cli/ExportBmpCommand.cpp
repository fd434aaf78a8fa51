#include "ExportBmpCommand.h"

#include "CheckArguments.h"
#include "CheckedInputs.h"
#include "CliStatus.h"
#include "HeadlessGui.h"
#include "InputLoader.h"
#include "LimitsOption.h"
#include "document/KerfanDoc.h"
#include "fs/FilePath.h"
#include "output/PictureExport.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>

namespace kerfan::cli {

namespace {

struct ExportOptions {
    std::string dir;
    PointBitmapOverlays overlays;
    std::optional<WidthLimits> limits;
    std::vector<std::string> checks;
    std::vector<std::string> paths;
};

int RunExportBmp(const ExportOptions& options) {
    CKerfanDoc doc;
    std::vector<CheckItemInfo> items;
    if (const int status = LoadCheckedItems(options.paths, options.checks, false, doc, items);
        status != kExitOk)
        return status;
    std::error_code ec;
    if (!std::filesystem::is_directory(PathFromUtf8(options.dir), ec)) {
        PrintFailure(options.dir, "not an existing folder");
        return kExitOutput;
    }
    if (items.empty()) {
        PrintFailure(options.dir, "nothing written: no point is checked");
        return kExitOutput;
    }
    const HeadlessGui gui;

    const PictureExportResult result = ExportPointBitmaps(
        doc.Components(), items, options.dir, options.overlays, {}, Marking(options.limits));
    for (const std::string& path : result.writtenPaths)
        std::cout << path << '\n';
    for (const PictureExportFailure& failure : result.failures)
        PrintFailure(failure.strPath, ExportFailureText(failure));
    if (result.bStopped)
        PrintFailure(options.dir, "export stopped: " + std::to_string(result.writtenPaths.size()) +
                                      " files written, the other points not tried");
    return result.failures.empty() ? kExitOk : kExitOutput;
}

} // namespace

void AddExportBmpCommand(CLI::App& app, int& exitStatus) {
    CLI::App* command =
        app.add_subcommand("export-bmp", "Write one BMP file per checked point into DIR");
    auto options = std::make_shared<ExportOptions>();
    command->add_option("--dir", options->dir, "An existing folder")->required();
    command->add_flag("--marks", options->overlays.bSaveMarks, "Draw the caliper marks");
    command->add_flag("--ruler", options->overlays.bSaveRuler, "Draw the millimetre ruler");
    command->add_flag("--width", options->overlays.bSaveWidth, "Draw the width text");
    AddLimitsOption(*command, options->limits);
    AddCheckOption(*command, options->checks);
    AddInputFiles(*command, options->paths);
    command->callback([options, &exitStatus] { exitStatus = RunExportBmp(*options); });
}

} // namespace kerfan::cli
