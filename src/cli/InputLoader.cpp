#include "InputLoader.h"

#include "CliStatus.h"
#include "model/DatReader.h"
#include "model/KerfanDoc.h"

#include <CLI/CLI.hpp>

namespace kerfan::cli {

void AddInputFiles(CLI::App& command, std::vector<std::string>& paths) {
    command.add_option("FILE", paths, "Measurement files (.dat), loaded in this order")->required();
}

int LoadInputs(const std::vector<std::string>& paths, CKerfanDoc& doc) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const ReadResult result = doc.ReadDatFile(paths[i], i > 0);
        if (result.Ok())
            continue;
        PrintFailure(paths[i], ReadFailureReason(result));
        return kExitInput;
    }
    return kExitOk;
}

} // namespace kerfan::cli
