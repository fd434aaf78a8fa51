#pragma once

#include "PrintLayout.h"

#include "model/Compotent.h"

#include <string>
#include <vector>

namespace kerfan {

// Writes the report of the checked items as a PDF of A4 portrait pages, laid out and drawn as
// on a printer, with its fonts embedded. The file at `utf8Path` is replaced whole or left as
// it was; on failure `error` holds the reason.
bool WriteReportPdf(const std::string& utf8Path, const ComponentList& components,
                    const std::vector<CheckItemInfo>& checkItems, ReportType report,
                    std::string& error);

} // namespace kerfan
