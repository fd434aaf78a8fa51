#include "TrendPdfWriter.h"

#include "PdfWriter.h"
#include "TrendReportPainter.h"

#include "fs/AtomicFile.h"
#include "fs/FilePath.h"
#include "trend/TrendTexts.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace kerfan {

bool WriteTrendPdf(const std::string& utf8Path, const TrendSeries& series, FileReason& error) {
    if (!CheckReportFont(error))
        return false;
    AtomicFile file(PathFromUtf8(utf8Path));
    if (!file.IsOpen()) {
        error = file.Error();
        return false;
    }
    QByteArray drawn;
    {
        QBuffer device(&drawn);
        device.open(QIODevice::WriteOnly);
        QPdfWriter writer(&device);
        writer.setResolution(PdfPageSetup().nResolution);
        writer.setCreator(QStringLiteral("Kerfan"));
        writer.setTitle(QString::fromUtf8(kTrendTitle));
        writer.setPageLayout(ReportPageLayout());
        const TrendReportJob job = MakeTrendReportJob(writer, series);
        QPainter painter;
        if (!painter.begin(&writer)) {
            error = FileReason::Writer("the PDF could not be started");
            return false;
        }
        for (int page = 1; page <= job.PageCount(); ++page) {
            if (page > 1)
                writer.newPage();
            DrawTrendPage(painter, job, page);
        }
        painter.end();
    }
    if (!file.Write(drawn.constData(), static_cast<std::size_t>(drawn.size())) || !file.Commit()) {
        error = file.Error();
        return false;
    }
    return true;
}

} // namespace kerfan
