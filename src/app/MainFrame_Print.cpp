// Printing: the report-type choice, the print and page-setup dialogs, the preview and the job.
#include "MainFrame.h"

#include "ReportDlg.h"

#include "output/PrintPagePainter.h"
#include "output/ReportFontFamily.h"
#include "panel/ClassView.h"
#include "view/Prompter.h"

#include <QCoreApplication>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProgressDialog>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// In any other face the report's Chinese texts would print as boxes; the user learns what to
// install instead.
bool ReportFontInstalled(CPrompter& prompter, QWidget* owner) {
    if (!kerfan::ReportFontFamily().isEmpty())
        return true;
    prompter.ShowMessage(owner,
                         u"没有安装报表所用的中文字体，无法打印。请先安装以下字体之一：%1"_s.arg(
                             kerfan::ReportFontFamilies().join(u"、"_s)),
                         QCoreApplication::applicationName());
    return false;
}

} // namespace

QPrinter& CMainFrame::Printer() {
    if (!m_pPrinter)
        m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_pPrinter;
}

bool CMainFrame::CollectPrintItems() {
    if (m_pClassView->CollectCheckedItems(true))
        return true;
    m_prompter.ShowMessage(this, u"请勾选要打印的元素！"_s, QCoreApplication::applicationName());
    return false;
}

void CMainFrame::OnReportPrint() {
    if (!CollectPrintItems() || !ReportFontInstalled(m_prompter, this))
        return;
    CREPORTDLG choice(this);
    m_nReportType =
        choice.exec() == QDialog::Accepted ? kerfan::REPORT_WIDTH : kerfan::REPORT_DEPTH;
    QPrintDialog dialog(&Printer(), this);
    if (dialog.exec() == QDialog::Accepted)
        PrintReport(Printer(), true);
    m_nReportType = kerfan::REPORT_NONE;
}

void CMainFrame::OnReportPrintPreview() {
    if (!CollectPrintItems() || !ReportFontInstalled(m_prompter, this))
        return;
    m_bPrintPreview = true;
    m_nReportType = kerfan::REPORT_WIDTH;
    QPrintPreviewDialog preview(&Printer(), this);
    // Asked again only when the page setup changes in the preview: a new layout is a new job.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { PrintReport(*printer, false); });
    preview.exec();
    m_bPrintPreview = false;
    m_nReportType = kerfan::REPORT_NONE;
}

void CMainFrame::OnFilePrintSetup() {
    QPageSetupDialog dialog(&Printer(), this);
    dialog.exec();
}

void CMainFrame::PrintReport(QPrinter& printer, bool bShowProgress) {
    const kerfan::PrintJob job =
        kerfan::MakePrintJob(printer, m_doc.m_arrComponents, m_pClassView->CheckItems(),
                             static_cast<kerfan::ReportType>(m_nReportType));
    // The print dialog's page range; 0 means every page.
    const int first = printer.fromPage() > 0 ? printer.fromPage() : 1;
    const int last =
        printer.toPage() > 0 ? std::min(printer.toPage(), job.PageCount()) : job.PageCount();
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    kerfan::PrintPictures pictures(job);
    std::optional<QProgressDialog> progress;
    if (bShowProgress) {
        progress.emplace(this);
        progress->setWindowModality(Qt::WindowModal);
        progress->setRange(first - 1, last);
        progress->setCancelButtonText(u"取消"_s);
    }
    for (int page = first; page <= last; ++page) {
        if (progress) {
            progress->setLabelText(u"正在打印第 %1 页 / 共 %2 页"_s.arg(page).arg(job.PageCount()));
            progress->setValue(page - 1);
            if (progress->wasCanceled()) {
                printer.abort();
                return;
            }
        }
        if (page > first)
            printer.newPage();
        kerfan::DrawPrintPage(painter, job, page, pictures);
    }
    painter.end();
}
