#pragma once

#include "output/ReportParticulars.h"

#include <optional>

namespace CLI {
class App;
}

namespace kerfan::cli {

// The --report-info FILE.json option of the report commands: the report's particulars, in the
// file the program keeps beside the measurement files. A file that cannot be taken is a usage
// error naming the key at fault.
void AddReportInfoOption(CLI::App& command, std::optional<ReportParticulars>& particulars);

inline const ReportParticulars* Particulars(const std::optional<ReportParticulars>& particulars) {
    return particulars ? &*particulars : nullptr;
}

} // namespace kerfan::cli
