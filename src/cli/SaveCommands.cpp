#include "SaveCommands.h"

#include "CliStatus.h"
#include "InputLoader.h"
#include "dat/DatWriter.h"
#include "document/KerfanDoc.h"
#include "fs/FilePath.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>
#include <system_error>

namespace kerfan::cli {

namespace {

struct SaveOptions {
    std::string target; // OUT for save-as, DIR for split
    std::vector<std::string> paths;
};

std::string NamedComponents(const std::vector<int>& indices, const ComponentList& components) {
    std::string text = indices.size() == 1 ? "component " : "components ";
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i > 0)
            text += i + 1 == indices.size() ? " and " : ", ";
        text += std::to_string(indices[i]);
    }
    return text + " " +
           QuotedName(components[static_cast<std::size_t>(indices.front())]->strName.Bytes());
}

int ReportFailures(const WriteResult& result, const ComponentList& components,
                   const std::string& folder) {
    for (const WriteFailure& failure : result.failures) {
        switch (failure.kind) {
        case WriteFailureKind::UnusableName:
            PrintFailure(folder,
                         "nothing written: " + NamedComponents(failure.components, components) +
                             " has a name that cannot be a file name");
            break;
        case WriteFailureKind::DuplicateName:
            PrintFailure(folder,
                         "nothing written: " + NamedComponents(failure.components, components) +
                             " would share one file");
            break;
        case WriteFailureKind::CannotWrite:
            PrintFailure(failure.path, "cannot be written (" + EnglishText(failure.reason) + ")");
            break;
        }
    }
    return result.Succeeded() ? kExitOk : kExitOutput;
}

int RunSaveAs(const SaveOptions& options) {
    CKerfanDoc doc;
    if (const int status = LoadInputs(options.paths, doc); status != kExitOk)
        return status;
    // The writer leaves an empty list unwritten; a script asking for OUT must learn it is absent.
    if (doc.Components().empty()) {
        PrintFailure(options.target, "nothing written: the input files hold no components");
        return kExitOutput;
    }
    return ReportFailures(WriteDatFile(doc.Components(), options.target, true), doc.Components(),
                          options.target);
}

int RunSplit(const SaveOptions& options) {
    CKerfanDoc doc;
    if (const int status = LoadInputs(options.paths, doc); status != kExitOk)
        return status;
    const std::filesystem::path folder = PathFromUtf8(options.target);
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        PrintFailure(options.target, "not an existing folder");
        return kExitOutput;
    }
    // The writer places each component's file in the folder of the current file's path; the
    // file name itself is never used.
    const std::string anyFileInFolder = PathToUtf8(folder / "x.dat");
    return ReportFailures(WriteDatFile(doc.Components(), anyFileInFolder, false), doc.Components(),
                          options.target);
}

} // namespace

void AddSaveAsCommand(CLI::App& app, int& exitStatus) {
    CLI::App* command =
        app.add_subcommand("save-as", "Write all components into the single file OUT");
    auto options = std::make_shared<SaveOptions>();
    command->add_option("OUT", options->target, "The file to write (exactly this path)")
        ->required();
    AddInputFiles(*command, options->paths);
    command->callback([options, &exitStatus] { exitStatus = RunSaveAs(*options); });
}

void AddSplitCommand(CLI::App& app, int& exitStatus) {
    CLI::App* command = app.add_subcommand("split", "Write one file per component, DIR/<name>.dat");
    auto options = std::make_shared<SaveOptions>();
    command->add_option("--dir", options->target, "An existing folder")->required();
    AddInputFiles(*command, options->paths);
    command->callback([options, &exitStatus] { exitStatus = RunSplit(*options); });
}

} // namespace kerfan::cli
