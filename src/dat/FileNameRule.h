#pragma once

#include <string>

namespace kerfan {

// A component name becomes "<name>.dat" when each component is saved to its own file, so it
// must be one file name on every system the files travel to: not empty, not "." or "..", valid
// UTF-8, and without path separators, ':' or control characters.
bool IsUsableFileName(const std::string& utf8Name);

// Whether a path names a measurement file (".dat" in any letter case), which a report or a
// picture must never replace.
bool IsMeasurementFileName(const std::string& utf8Path);

} // namespace kerfan
