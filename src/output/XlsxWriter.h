#pragma once

#include "fs/FileReasons.h"

#include <string>

namespace kerfan {

struct ReportLayout;
struct ReportWorkbook;

// Writes the report as a workbook of one sheet at utf8Path, atomically: an existing file is
// replaced whole or left as it was. False with the reason in `error` when it cannot be written.
bool WriteReportWorkbook(const ReportLayout& layout, const std::string& utf8Path,
                         FileReason& error);
// The same for a workbook of its sheets in order, with its properties.
bool WriteReportWorkbook(const ReportWorkbook& workbook, const std::string& utf8Path,
                         FileReason& error);

} // namespace kerfan
