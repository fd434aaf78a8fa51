// The spreadsheet report and the picture export.
#include "MainFrame.h"

#include "NativePath.h"

#include "DesktopOutputPrompter.h"
#include "SetSavepicDialog.h"

#include "Prompter.h"
#include "dat/FileNameRule.h"
#include "output/PictureExport.h"
#include "output/ReportLayout.h"
#include "output/XlsxWriter.h"
#include "panel/ClassView.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QProgressDialog>
#include <QStatusBar>

#include <map>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString kNothingChecked = u"请勾选要保存的图片！"_s;

QString Chinese(const kerfan::FileReason& reason) {
    return QString::fromStdString(kerfan::ChineseText(reason));
}

// How many of the failures are pictures that could not be drawn, by why: one line each.
QString PictureProblemSummary(const std::vector<kerfan::PictureExportFailure>& failures) {
    std::map<std::string, int> counts;
    for (const kerfan::PictureExportFailure& failure : failures) {
        if (!failure.picture.Ok())
            ++counts[kerfan::ChinesePictureProblemText(failure.picture)];
    }
    QString summary;
    for (const auto& [why, count] : counts)
        summary += u"\n%1 张图片未能保存：%2"_s.arg(count).arg(QString::fromStdString(why));
    return summary;
}

} // namespace

bool CMainFrame::RefusedAsMeasurementFile(const std::string& utf8Path) {
    if (!kerfan::IsMeasurementFileName(utf8Path))
        return false;
    m_prompter.ShowMessage(this, u"报表不能写入测量文件 %1"_s.arg(NativePath(utf8Path)),
                           QCoreApplication::applicationName());
    return true;
}

COutputPrompter& CMainFrame::OutputPrompter() {
    static CDesktopOutputPrompter desktop;
    return m_pOutputPrompter ? *m_pOutputPrompter : desktop;
}

void CMainFrame::OnCreateReport() {
    const QString caption = QCoreApplication::applicationName();
    if (!m_pClassView->CollectCheckedItems(true)) {
        m_prompter.ShowMessage(this, kNothingChecked, caption);
        return;
    }
    const QFileInfo current(QString::fromStdString(m_doc.FilePath()));
    const QString suggested = current.dir().filePath(current.completeBaseName() + u"报表.xlsx"_s);
    QString path;
    if (!OutputPrompter().ChooseReportPath(this, suggested, &path))
        return;
    const std::string utf8Path = path.toStdString();
    if (RefusedAsMeasurementFile(utf8Path))
        return;
    const std::optional<kerfan::ReportParticulars> particulars = OutputParticulars();
    kerfan::FileReason error;
    if (!WriteReportWorkbook(kerfan::LayOutReportWorkbook(
                                 m_doc.Components(), m_pClassView->CheckItems(),
                                 m_widthSettings.Marking(), particulars ? &*particulars : nullptr),
                             utf8Path, error)) {
        m_prompter.ShowMessage(
            this, u"报表文件 %1 无法写入：%2"_s.arg(NativePath(utf8Path), Chinese(error)), caption);
        return;
    }
    statusBar()->showMessage(u"已生成报表：%1"_s.arg(NativePath(utf8Path)));
    OpenResult(path, u"报表已保存到 %1\n没有可以打开它的程序。"_s.arg(NativePath(utf8Path)));
}

void CMainFrame::OpenResult(const QString& path, const QString& notOpened) {
    OutputPrompter().OpenWithDesktop(path, [frame = QPointer(this), notOpened](bool bOpened) {
        if (frame && !bOpened)
            frame->m_prompter.ShowMessage(frame, notOpened, QCoreApplication::applicationName());
    });
}

void CMainFrame::OnSavePictures() {
    const QString caption = QCoreApplication::applicationName();
    if (!m_pClassView->CollectCheckedItems(false)) {
        m_prompter.ShowMessage(this, kNothingChecked, caption);
        return;
    }
    PictureSaveSettings settings;
    if (!OutputPrompter().ChoosePictureSettings(this, &settings))
        return;
    const auto& items = m_pClassView->CheckItems();
    const int nPoints = static_cast<int>(items.size());
    QProgressDialog progress(u"正在保存图片……"_s, u"取消"_s, 0, nPoints, this);
    progress.setWindowModality(Qt::WindowModal);
    const kerfan::PictureExportResult result = kerfan::ExportPointBitmaps(
        m_doc.Components(), items, settings.strSavePicPath.toStdString(), settings.overlays,
        [&progress](std::size_t nDone) {
            progress.setValue(static_cast<int>(nDone));
            return !progress.wasCanceled();
        },
        m_widthSettings.Marking());
    progress.setValue(nPoints);
    const QString folder = NativePath(settings.strSavePicPath.toStdString());
    statusBar()->showMessage(
        u"已保存 %1 张图片到 %2"_s.arg(result.writtenPaths.size()).arg(folder));
    if (!result.failures.empty()) {
        QString summary = u"已保存 %1 张图片，%2 张未能保存。"_s.arg(result.writtenPaths.size())
                              .arg(result.failures.size());
        summary += PictureProblemSummary(result.failures);
        if (result.bStopped)
            summary += u"\n%1\n其余图片未再尝试。"_s.arg(
                QString::fromStdString(kerfan::ChineseExportFailureText(result.failures.back())));
        QStringList details;
        for (const kerfan::PictureExportFailure& failure : result.failures)
            details.append(
                u"%1：%2"_s.arg(NativePath(failure.strPath),
                                QString::fromStdString(kerfan::ChineseExportFailureText(failure))));
        OutputPrompter().ShowWithDetails(this, summary, details, caption);
    }
    OpenResult(settings.strSavePicPath,
               u"图片保存在文件夹 %1\n没有可以打开该文件夹的程序。"_s.arg(folder));
}
