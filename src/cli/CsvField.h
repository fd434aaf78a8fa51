#pragma once

#include <string>

namespace kerfan::cli {

// A CSV field, quoted (with its quotes doubled) when it holds what would break the row.
std::string CsvField(const std::string& text);

} // namespace kerfan::cli
