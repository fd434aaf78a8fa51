#include "MessageBoxPrompter.h"

#include "OpenFileDlgEx.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

using namespace Qt::StringLiterals;

namespace {

// The box sizes itself by its text only, and the window system shortens a caption that does not
// fit; a spacer keeps the caption whole beside the title bar's buttons.
int ShowBox(QWidget* owner, QMessageBox::Icon icon, const QString& text, const QString& caption,
            QMessageBox::StandardButtons buttons,
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton) {
    QMessageBox box(icon, caption, text, buttons, owner);
    box.setDefaultButton(defaultButton);
    constexpr int kTitleBarButtons = 120;
    const int captionWidth = box.fontMetrics().horizontalAdvance(caption) + kTitleBarButtons;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(captionWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    return box.exec();
}

} // namespace

void CMessageBoxPrompter::ShowMessage(QWidget* owner, const QString& text, const QString& caption) {
    ShowBox(owner, QMessageBox::Warning, text, caption, QMessageBox::Ok);
}

void CMessageBoxPrompter::ShowError(QWidget* owner, const QString& text, const QString& caption) {
    ShowBox(owner, QMessageBox::Critical, text, caption, QMessageBox::Ok);
}

CPrompter::Answer CMessageBoxPrompter::Ask(QWidget* owner, const QString& text,
                                           const QString& caption, bool bCancel,
                                           Answer defaultAnswer) {
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (bCancel)
        buttons |= QMessageBox::Cancel;
    const QMessageBox::StandardButton defaultButton =
        defaultAnswer == Answer::Yes  ? QMessageBox::Yes
        : defaultAnswer == Answer::No ? QMessageBox::No
                                      : QMessageBox::Cancel;
    switch (ShowBox(owner, QMessageBox::Warning, text, caption, buttons, defaultButton)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        // Escape or the close button: Cancel when offered, else the harmless No.
        return bCancel ? Answer::Cancel : Answer::No;
    }
}

bool CMessageBoxPrompter::ChooseSaveFile(QWidget* owner, const QString& filter,
                                         const QString& strFolder, QString* path) {
    const QString chosen = QFileDialog::getSaveFileName(owner, QString(), strFolder, filter);
    if (chosen.isEmpty())
        return false;
    *path = chosen;
    return true;
}

bool CMessageBoxPrompter::ChooseOpenFiles(QWidget* owner, const QString& strFolder,
                                          QStringList* paths, bool* bAppend) {
    COpenFileDlgEx dialog(u"dat文件(*.dat)"_s, owner);
    if (!strFolder.isEmpty())
        dialog.setDirectory(strFolder);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *paths = dialog.selectedFiles();
    *bAppend = dialog.m_bAppend;
    return true;
}

bool CMessageBoxPrompter::ChooseRoundFiles(QWidget* owner, const QString& strFolder,
                                           QStringList* paths) {
    QFileDialog dialog(owner, u"选择各轮测量文件"_s, strFolder, u"dat文件(*.dat)"_s);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    // Qt's own dialog, whose buttons can be added to: a folder stands for all its rounds.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    bool bFolder = false;
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        QPushButton* folder =
            buttons->addButton(u"选择整个文件夹(&D)"_s, QDialogButtonBox::ActionRole);
        QObject::connect(folder, &QPushButton::clicked, &dialog, [&dialog, &bFolder] {
            bFolder = true;
            // Through QDialog: the file dialog's own accept wants a file chosen.
            static_cast<QDialog&>(dialog).done(QDialog::Accepted);
        });
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *paths = bFolder ? QStringList{dialog.directory().absolutePath()} : dialog.selectedFiles();
    return !paths->isEmpty();
}
