// The window's title: which file is open and whether it has unsaved edits.
#include "MainFrame.h"

#include "model/KerfanVersion.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

void CMainFrame::CountLoadedFiles(const QStringList& paths, bool bAppend,
                                  const kerfan::CKerfanDoc::LoadResult& result) {
    const qsizetype nRead = result.Ok() ? paths.size() : static_cast<qsizetype>(result.nFailed);
    if (result.bReplaced)
        m_nLoadedFiles = static_cast<int>(nRead);
    else if (bAppend)
        m_nLoadedFiles += static_cast<int>(nRead);
    UpdateTitle();
}

void CMainFrame::UpdateTitle() {
    const QString product = u"Kerfan" KERFAN_VERSION ""_s;
    if (m_doc.FilePath().empty()) {
        setWindowTitle(product);
        return;
    }
    QString name = QFileInfo(QString::fromStdString(m_doc.FilePath())).fileName();
    if (m_nLoadedFiles > 1)
        name += u" 等 %1 个文件"_s.arg(m_nLoadedFiles);
    setWindowTitle(name + u"[*] - "_s + product);
    setWindowModified(m_doc.IsModified());
}
