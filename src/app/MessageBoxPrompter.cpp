#include "MessageBoxPrompter.h"

#include "OpenFileDlgEx.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

using namespace Qt::StringLiterals;

void CMessageBoxPrompter::ShowMessage(QWidget* owner, const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, owner);
    // The box sizes itself by its text only, and the window system shortens a caption that does
    // not fit; a spacer keeps the caption whole beside the title bar's buttons.
    constexpr int kTitleBarButtons = 120;
    const int captionWidth = box.fontMetrics().horizontalAdvance(caption) + kTitleBarButtons;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(captionWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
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
