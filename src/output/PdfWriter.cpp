#include "PdfWriter.h"

#include "PdfJpegImages.h"
#include "PrintPagePainter.h"
#include "ReportFontFamily.h"

#include "model/AtomicFile.h"
#include "model/FilePath.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace kerfan {

namespace {

// A printer's resolution, so the pages come out as they do on paper.
inline constexpr int kPdfDpi = 600;
// The narrow margins of a common printer, so the report font shrinks little to fit.
inline constexpr double kPdfMarginMm = 5.0;

} // namespace

bool WriteReportPdf(const std::string& utf8Path, const ComponentList& components,
                    const std::vector<CheckItemInfo>& checkItems, ReportType report,
                    std::string& error) {
    if (ReportFontFamily().isEmpty()) {
        error = "no font for the report's Chinese text is installed; install one of " +
                ReportFontFamilies().join(QStringLiteral(", ")).toStdString();
        return false;
    }
    AtomicFile file(PathFromUtf8(utf8Path));
    if (!file.IsOpen()) {
        error = file.Error();
        return false;
    }
    // Drawn with placeholders for the JPEG pictures, so what is held here is small.
    QByteArray drawn;
    PdfJpegImages jpegs;
    {
        QBuffer device(&drawn);
        device.open(QIODevice::WriteOnly);
        QPdfWriter writer(&device);
        writer.setResolution(kPdfDpi);
        writer.setCreator(QStringLiteral("Kerfan"));
        writer.setTitle(QString::fromUtf8(ReportPageTitle(report)));
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                        QMarginsF(kPdfMarginMm, kPdfMarginMm, kPdfMarginMm, kPdfMarginMm),
                        QPageLayout::Millimeter));
        const PrintJob job = MakePrintJob(writer, components, checkItems, report);
        QPainter painter;
        if (!painter.begin(&writer)) {
            error = "the PDF could not be started";
            return false;
        }
        PrintPictures pictures(job, &jpegs);
        for (int page = 1; page <= job.PageCount(); ++page) {
            if (page > 1)
                writer.newPage();
            DrawPrintPage(painter, job, page, pictures);
        }
        painter.end();
    }
    const auto write = [&](std::string_view bytes) {
        if (file.Write(bytes.data(), bytes.size()))
            return true;
        error = file.Error();
        return false;
    };
    if (!jpegs.Write(drawn, write, error))
        return false;
    if (!file.Commit()) {
        error = file.Error();
        return false;
    }
    return true;
}

} // namespace kerfan
