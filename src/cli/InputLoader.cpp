#include "InputLoader.h"

#include "CliStatus.h"
#include "model/KerfanDoc.h"

#include <CLI/CLI.hpp>

namespace kerfan::cli {

namespace {

const char* Reason(ReadStatus status) {
    switch (status) {
    case ReadStatus::Ok:
        break;
    case ReadStatus::Missing:
        return "file not found";
    case ReadStatus::CannotOpen:
        return "cannot be opened";
    case ReadStatus::ShortRecord:
        return "not a valid measurement file (a point record is cut short)";
    }
    return "";
}

} // namespace

void AddInputFiles(CLI::App& command, std::vector<std::string>& paths) {
    command.add_option("FILE", paths, "Measurement files (.dat), loaded in this order")->required();
}

int LoadInputs(const std::vector<std::string>& paths, CKerfanDoc& doc) {
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const ReadStatus status = doc.ReadDatFile(paths[i], i > 0);
        if (status == ReadStatus::Ok)
            continue;
        PrintFailure(paths[i], Reason(status));
        return kExitInput;
    }
    return kExitOk;
}

} // namespace kerfan::cli
