#pragma once

#include "encoding/FileText.h"

#include <string>
#include <string_view>

namespace kerfan {

// A name from a measurement file made safe inside a file name: path separators, characters
// that file systems refuse and control characters become '_', so "../x" stays in the folder.
std::string SafeFileNamePart(std::string_view utf8);

// The exported picture's file name for attempt n: n = 0 is "构件[C]测点[P].bmp", n >= 1 adds
// the counter n - 1 as "构件[C]测点[P][0].bmp", and so on without end. The result is UTF-8.
std::string ExportFileName(const Utf8Text& componentName, const GbkText& pointName, int nAttempt);

} // namespace kerfan
