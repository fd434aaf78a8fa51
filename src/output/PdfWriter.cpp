#include "PdfWriter.h"

#include "PrintPagePainter.h"

#include "model/AtomicFile.h"
#include "model/FilePath.h"

#include <QIODevice>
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

// Streams the PDF into the atomic file as it is written, so pages are never all held in memory.
class AtomicFileDevice : public QIODevice {
public:
    explicit AtomicFileDevice(AtomicFile& file) : m_file(file) {}

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        return m_file.Write(data, static_cast<std::size_t>(size)) ? size : -1;
    }

private:
    AtomicFile& m_file;
};

} // namespace

bool WriteReportPdf(const std::string& utf8Path, const ComponentList& components,
                    const std::vector<CheckItemInfo>& checkItems, ReportType report,
                    std::string& error) {
    AtomicFile file(PathFromUtf8(utf8Path));
    if (!file.IsOpen()) {
        error = file.Error();
        return false;
    }
    AtomicFileDevice device(file);
    device.open(QIODevice::WriteOnly);
    {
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
        PrintPictures pictures(job);
        for (int page = 1; page <= job.PageCount(); ++page) {
            if (page > 1)
                writer.newPage();
            DrawPrintPage(painter, job, page, pictures);
        }
        painter.end();
    }
    if (!file.Commit()) {
        error = file.Error();
        return false;
    }
    return true;
}

} // namespace kerfan
