#pragma once

#include "PrintLayout.h"
#include "ReportParticulars.h"

#include "fs/FileReasons.h"
#include "model/Compotent.h"
#include "model/WidthLimits.h"

#include <QPageLayout>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QByteArray;
class QPainter;
class QPdfWriter;

namespace kerfan {

// The report's paper: A4 portrait, 20 mm on the left for binding and 15 mm elsewhere.
QPageLayout ReportPageLayout();

// How the PDF's pages are set up: the report's paper at a printer's resolution, every page,
// unless a print dialog chose otherwise.
struct PdfPageSetup {
    QPageLayout layout = ReportPageLayout();
    int nResolution = 600;
    int nFromPage = 0; // 0: from the first page
    int nToPage = 0;   // 0: to the last page
};

// Draws the pages with a painter begun on the writer, whose paper and resolution are set up.
using DrawPdfPages = std::function<void(QPdfWriter& writer, QPainter& painter)>;
// Hands the drawn PDF to the file through `append`; false when it could not.
using PassDrawnPdf = std::function<bool(const QByteArray& drawn,
                                        const std::function<bool(std::string_view)>& append)>;

// A PDF of the reports' kind: drawn in memory with the report's font (false, saying why, when
// none is installed), then put in the file at `utf8Path`, which is replaced whole or left as it
// was; on failure `error` holds why. `pass` may change the bytes on their way to the file.
// `particulars` set name the document's author and lead its title with the project.
bool WritePdf(const std::string& utf8Path, const QPageLayout& layout, int nResolution,
              const char* title, const DrawPdfPages& draw, FileReason& error,
              const PassDrawnPdf& pass = {}, const ReportParticulars* particulars = nullptr);

// Writes the report of the checked items as a PDF, laid out and drawn as on a printer, with its
// fonts embedded. The file at `utf8Path` is replaced whole or left as it was; on failure `error`
// holds the reason, among them a picture that could not be read. `marking` and `particulars` as
// for PrintJob.
bool WriteReportPdf(const std::string& utf8Path, const ComponentList& components,
                    const std::vector<CheckItemInfo>& checkItems, ReportType report,
                    FileReason& error, const PdfPageSetup& setup = {},
                    const WidthLimits* marking = nullptr,
                    const ReportParticulars* particulars = nullptr);

} // namespace kerfan
