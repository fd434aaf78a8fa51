#include "DesktopOutputPrompter.h"

#include "SetSavepicDialog.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>

#include <memory>
#include <utility>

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

void CDesktopOutputPrompter::OpenWithDesktop(const QString& path,
                                             std::function<void(bool bOpened)> done) {
#ifdef Q_OS_WIN
    // The shell's answer is already the opener's.
    done(QDesktopServices::openUrl(QUrl::fromLocalFile(path)));
#else
    // Owned by the application, so an opener still running when the program ends is let go
    // with it; the program's windows may be gone by then, which `done` learns nothing of.
    auto* opener = new QProcess(QCoreApplication::instance());
    opener->setProgram(u"xdg-open"_s);
    opener->setArguments({path});
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    const auto told = std::make_shared<bool>(false);
    const auto tell = [opener, told, done = std::move(done)](bool bOpened) {
        if (std::exchange(*told, true))
            return;
        opener->deleteLater();
        if (!QCoreApplication::closingDown())
            done(bOpened);
    };
    QObject::connect(opener, &QProcess::finished, opener,
                     [tell](int nExitCode, QProcess::ExitStatus status) {
                         tell(status == QProcess::NormalExit && nExitCode == 0);
                     });
    QObject::connect(opener, &QProcess::errorOccurred, opener,
                     [tell](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart)
                             tell(false);
                     });
    opener->start();
#endif
}

void CDesktopOutputPrompter::ShowWithDetails(QWidget* owner, const QString& summary,
                                             const QStringList& details, const QString& caption) {
    QMessageBox box(QMessageBox::Warning, caption, summary, QMessageBox::Ok, owner);
    box.setDetailedText(details.join(u'\n'));
    box.exec();
}
