#include "PdfWriter.h"

#include "PdfJpegImages.h"
#include "PrintPagePainter.h"
#include "ReportFontFamily.h"

#include "fs/AtomicFile.h"
#include "fs/FilePath.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kerfan {

QPageLayout ReportPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(20.0, 15.0, 15.0, 15.0), QPageLayout::Millimeter);
}

namespace {

bool CheckReportFont(FileReason& error) {
    if (!ReportFontFamily().isEmpty())
        return true;
    error =
        FileReason::Writer("no font for the report's Chinese text is installed; install one of " +
                           ReportFontFamilies().join(QStringLiteral(", ")).toStdString());
    return false;
}

// Qt's PDF engine writes no author in the document's information; readers take it from the
// metadata stream as well.
QByteArray XmpMetadata(const QString& title, const QString& author) {
    const QString creator =
        author.isEmpty() ? QString()
                         : u"<dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>"_s.arg(
                               author.toHtmlEscaped());
    return (u"<?xpacket begin=\"\uFEFF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
            "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:RDF "
            "xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
            "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
            "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">"
            "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt></dc:title>%2"
            "<xmp:CreatorTool>Kerfan</xmp:CreatorTool></rdf:Description></rdf:RDF></x:xmpmeta>\n"
            "<?xpacket end=\"w\"?>"_s)
        .arg(title.toHtmlEscaped(), creator)
        .toUtf8();
}

} // namespace

bool WritePdf(const std::string& utf8Path, const QPageLayout& layout, int nResolution,
              const char* title, const DrawPdfPages& draw, FileReason& error,
              const PassDrawnPdf& pass, const ReportParticulars* particulars) {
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
        writer.setResolution(nResolution);
        writer.setCreator(QStringLiteral("Kerfan"));
        if (particulars && !particulars->IsEmpty()) {
            const std::string& project = particulars->strProject;
            const QString titled =
                QString::fromStdString(project.empty() ? title : project + " " + title);
            writer.setTitle(titled);
            writer.setDocumentXmpMetadata(
                XmpMetadata(titled, QString::fromStdString(ReportAuthor(*particulars))));
        } else {
            writer.setTitle(QString::fromUtf8(title));
        }
        writer.setPageLayout(layout);
        QPainter painter;
        if (!painter.begin(&writer)) {
            error = FileReason::Writer("the PDF could not be started");
            return false;
        }
        draw(writer, painter);
        painter.end();
    }
    const auto append = [&](std::string_view bytes) {
        if (file.Write(bytes.data(), bytes.size()))
            return true;
        error = file.Error();
        return false;
    };
    if (!(pass ? pass(drawn, append)
               : append({drawn.constData(), static_cast<std::size_t>(drawn.size())})))
        return false;
    if (!file.Commit()) {
        error = file.Error();
        return false;
    }
    return true;
}

bool WriteReportPdf(const std::string& utf8Path, const ComponentList& components,
                    const std::vector<CheckItemInfo>& checkItems, ReportType report,
                    FileReason& error, const PdfPageSetup& setup, const WidthLimits* marking,
                    const ReportParticulars* particulars) {
    // Drawn with placeholders for the JPEG pictures, so what is held here is small.
    PdfJpegImages jpegs;
    std::vector<PictureProblem> problems;
    const auto draw = [&](QPdfWriter& writer, QPainter& painter) {
        const PrintJob job =
            MakePrintJob(writer, components, checkItems, report, marking, particulars);
        const int first = std::clamp(setup.nFromPage, 1, job.PageCount());
        const int last =
            setup.nToPage > 0 ? std::clamp(setup.nToPage, first, job.PageCount()) : job.PageCount();
        PrintPictures pictures(job, &jpegs);
        for (int page = first; page <= last; ++page) {
            if (page > first)
                writer.newPage();
            DrawPrintPage(painter, job, page, pictures);
        }
        problems = pictures.Problems();
    };
    const auto pass = [&](const QByteArray& drawn,
                          const std::function<bool(std::string_view)>& append) {
        // A report missing a picture that exists is not written; one refused for its size says
        // so on its page.
        const auto unread = std::find_if(problems.begin(), problems.end(), [](const auto& p) {
            return p.fault == PictureFault::Unreadable;
        });
        if (unread != problems.end()) {
            error = FileReason::SourceGone(unread->strPath);
            return false;
        }
        std::string engineError;
        if (jpegs.Write(drawn, append, engineError))
            return true;
        if (!error)
            error = FileReason::Writer(engineError);
        return false;
    };
    return WritePdf(utf8Path, setup.layout, setup.nResolution, ReportPageTitle(report), draw, error,
                    pass, particulars);
}

} // namespace kerfan
