#include "DesktopOutputPrompter.h"

#include "SetSavepicDialog.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

using namespace Qt::StringLiterals;

bool CDesktopOutputPrompter::ChooseReportPath(QWidget* owner, const QString& suggested,
                                              QString* path) {
    *path =
        QFileDialog::getSaveFileName(owner, u"生成报表"_s, suggested, u"Excel 工作簿 (*.xlsx)"_s);
    return !path->isEmpty();
}

bool CDesktopOutputPrompter::ChoosePictureSettings(QWidget* owner, PictureSaveSettings* settings) {
    CSetSavepicDialog dialog(m_prompter, owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *settings = dialog.Settings();
    return true;
}

bool CDesktopOutputPrompter::OpenWithDesktop(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void CDesktopOutputPrompter::ShowWithDetails(QWidget* owner, const QString& summary,
                                             const QStringList& details, const QString& caption) {
    QMessageBox box(QMessageBox::Warning, caption, summary, QMessageBox::Ok, owner);
    box.setDetailedText(details.join(u'\n'));
    box.exec();
}
