#pragma once

#include "TrendReportPainter.h"

#include "fs/FileReasons.h"

#include <string>

namespace kerfan {

struct TrendSeries;

// Writes the printed trend report as an A4 PDF with its fonts embedded, on the reports' paper.
// The file at `utf8Path` is replaced whole or left as it was; on failure `error` holds why.
bool WriteTrendPdf(const std::string& utf8Path, const TrendSeries& series, FileReason& error,
                   const TrendReportOptions& options = {});

} // namespace kerfan
