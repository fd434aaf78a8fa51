#include "TrendPdfWriter.h"

#include "PdfWriter.h"
#include "TrendReportPainter.h"

#include "trend/TrendTexts.h"

#include <QPainter>
#include <QPdfWriter>

namespace kerfan {

bool WriteTrendPdf(const std::string& utf8Path, const TrendSeries& series, FileReason& error,
                   const TrendReportOptions& options) {
    return WritePdf(
        utf8Path, ReportPageLayout(), PdfPageSetup().nResolution, kTrendTitle,
        [&](QPdfWriter& writer, QPainter& painter) {
            const TrendReportJob job = MakeTrendReportJob(writer, series, options);
            for (int page = 1; page <= job.PageCount(); ++page) {
                if (page > 1)
                    writer.newPage();
                DrawTrendPage(painter, job, page);
            }
        },
        error, {}, options.particulars);
}

} // namespace kerfan
