#include "MessageBoxPrompter.h"

#include "OpenFileDlgEx.h"

#include <QMessageBox>

using namespace Qt::StringLiterals;

void CMessageBoxPrompter::ShowMessage(QWidget* owner, const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, owner);
    box.exec();
}

bool CMessageBoxPrompter::ChooseOpenFiles(QWidget* owner, QStringList* paths, bool* bAppend) {
    COpenFileDlgEx dialog(u"dat文件(*.dat)"_s, owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *paths = dialog.selectedFiles();
    *bAppend = dialog.m_bAppend;
    return true;
}
