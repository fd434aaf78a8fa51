#pragma once

#include "PrintLayout.h"

#include "fs/FileReasons.h"
#include "model/Compotent.h"
#include "model/WidthLimits.h"

#include <QPageLayout>

#include <string>
#include <vector>

namespace kerfan {

// The report's paper: A4 portrait, 20 mm on the left for binding and 15 mm elsewhere.
QPageLayout ReportPageLayout();

// False, saying why, when no font for the report's Chinese text is installed.
bool CheckReportFont(FileReason& error);

// How the PDF's pages are set up: the report's paper at a printer's resolution, every page,
// unless a print dialog chose otherwise.
struct PdfPageSetup {
    QPageLayout layout = ReportPageLayout();
    int nResolution = 600;
    int nFromPage = 0; // 0: from the first page
    int nToPage = 0;   // 0: to the last page
};

// Writes the report of the checked items as a PDF, laid out and drawn as on a printer, with its
// fonts embedded. The file at `utf8Path` is replaced whole or left as it was; on failure `error`
// holds the reason. `marking` as for PrintJob.
bool WriteReportPdf(const std::string& utf8Path, const ComponentList& components,
                    const std::vector<CheckItemInfo>& checkItems, ReportType report,
                    FileReason& error, const PdfPageSetup& setup = {},
                    const WidthLimits* marking = nullptr);

} // namespace kerfan
