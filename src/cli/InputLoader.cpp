#include "InputLoader.h"

#include "CliStatus.h"
#include "dat/DatReader.h"
#include "document/KerfanDoc.h"

#include <CLI/CLI.hpp>

namespace kerfan::cli {

void AddInputFiles(CLI::App& command, std::vector<std::string>& paths) {
    command.add_option("FILE", paths, "Measurement files (.dat), loaded in this order")->required();
}

int LoadInputs(const std::vector<std::string>& paths, CKerfanDoc& doc) {
    const CKerfanDoc::LoadResult result = doc.LoadFiles(paths, false);
    if (result.Ok())
        return kExitOk;
    PrintFailure(paths[result.nFailed], ReadFailureReason(result.failure));
    return kExitInput;
}

} // namespace kerfan::cli
