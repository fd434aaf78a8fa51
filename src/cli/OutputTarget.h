#pragma once

#include <string>
#include <vector>

namespace kerfan::cli {

// An OUT that is one of the input files, also through a link: refused (reported, kExitUsage).
int CheckNotAnInput(const std::string& out, const std::vector<std::string>& inputs);

// A report's OUT must not replace what it is made from: refused (reported, kExitUsage) when it
// is one of the input files, also through a link, or names a measurement file. kExitOk otherwise.
int CheckReportTarget(const std::string& out, const std::vector<std::string>& inputs);

} // namespace kerfan::cli
