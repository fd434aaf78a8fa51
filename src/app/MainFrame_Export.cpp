// The spreadsheet report and the picture export.
#include "MainFrame.h"

#include "DesktopOutputPrompter.h"
#include "SetSavepicDialog.h"

#include "output/PictureExport.h"
#include "output/ReportLayout.h"
#include "output/XlsxWriter.h"
#include "panel/ClassView.h"
#include "view/Prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>

using namespace Qt::StringLiterals;

namespace {

const QString kNothingChecked = u"请勾选要保存的图片！"_s;

QString Native(const std::string& utf8Path) {
    return QDir::toNativeSeparators(QString::fromStdString(utf8Path));
}

} // namespace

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
    const QFileInfo current(QString::fromStdString(m_doc.m_strFilePath));
    const QString suggested = current.dir().filePath(current.completeBaseName() + u"报表.xlsx"_s);
    QString path;
    if (!OutputPrompter().ChooseReportPath(this, suggested, &path))
        return;
    const std::string utf8Path = path.toStdString();
    std::string error;
    if (!WriteReportWorkbook(LayOutReport(m_doc.m_arrComponents, m_pClassView->CheckItems()),
                             utf8Path, error)) {
        m_prompter.ShowMessage(
            this,
            u"报表文件 %1 无法写入：%2"_s.arg(Native(utf8Path), QString::fromStdString(error)),
            caption);
        return;
    }
    OutputPrompter().OpenWithDesktop(path);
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
        m_doc.m_arrComponents, items, settings.strSavePicPath.toStdString(), settings.overlays,
        [&progress](std::size_t nDone) {
            progress.setValue(static_cast<int>(nDone));
            return !progress.wasCanceled();
        });
    progress.setValue(nPoints);
    if (!result.failures.empty()) {
        QStringList lines{u"以下图片未能保存："_s};
        for (const kerfan::PictureExportFailure& failure : result.failures)
            lines.append(u"%1：%2"_s.arg(Native(failure.strPath),
                                         QString::fromStdString(failure.strReason)));
        m_prompter.ShowMessage(this, lines.join(u'\n'), caption);
    }
    OutputPrompter().OpenWithDesktop(settings.strSavePicPath);
}
