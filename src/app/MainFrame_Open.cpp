// Bringing measurement files in: the open command and opening one named file.
#include "MainFrame.h"

#include "RecentFileList.h"

#include "panel/ClassView.h"
#include "table/OutputWnd.h"
#include "table/PointTable.h"
#include "view/KerfanView.h"
#include "view/Prompter.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

void CMainFrame::ShowInvalidFile() {
    m_prompter.ShowMessage(this, u"文件无效请重新选择！"_s, QCoreApplication::applicationName());
}

bool CMainFrame::ReadReplacing(const std::string& path) {
    // The file is read before anything is cleared: a file that cannot be read leaves the loaded
    // data, the panes and the current file as they were.
    const QString previousPath = QString::fromStdString(m_doc.m_strFilePath);
    const bool bHadData = !m_doc.m_arrComponents.empty();
    if (!m_doc.ReadDatFile(path, false).Ok())
        return false;
    if (bHadData)
        m_recentFiles.Add(previousPath);
    m_doc.m_strFilePath = path;
    m_pView->m_bMarksPlaced = false;
    return true;
}

void CMainFrame::FinishLoad() {
    m_pClassView->SyncCheckAll();
    UpdateCommandStates();
}

void CMainFrame::OnFileOpen() {
    QStringList paths;
    bool bAppend = false;
    if (!m_prompter.ChooseOpenFiles(this, &paths, &bAppend))
        return;

    // Without the box the first file replaces what is loaded and the others are appended.
    for (qsizetype n = 0; n < paths.size(); ++n) {
        const std::string path = paths[n].toStdString();
        if (n == 0 && !bAppend) {
            if (!ReadReplacing(path)) {
                ShowInvalidFile();
                return;
            }
            if (!m_doc.m_arrComponents.empty()) {
                m_doc.m_nCurComp = 0;
                m_doc.m_nCurPoint = m_doc.m_arrComponents[0]->arrPoints.empty() ? -1 : 0;
            }
            m_pClassView->FillTree();
            m_pView->SyncTreeSelection(m_doc.m_nCurPoint, m_doc.m_nCurComp);
            m_pOutput->RefreshComponentGrid();
            m_pView->PointGrid()->FillPointTable();
            continue;
        }
        const std::size_t nBefore = m_doc.m_arrComponents.size();
        const bool bRead = m_doc.ReadDatFile(path, true).Ok();
        // A damaged file still adds the components read before the damage; the panes show them.
        for (std::size_t i = nBefore; i < m_doc.m_arrComponents.size(); ++i) {
            m_pClassView->AppendTreeComponent(static_cast<int>(i));
            m_pOutput->AppendComponentRow(static_cast<int>(i));
        }
        if (!bRead) {
            FinishLoad();
            ShowInvalidFile();
            return;
        }
    }
    FinishLoad();

    m_pView->SyncTreeSelection(m_doc.m_nCurPoint, m_doc.m_nCurComp);
    if (m_doc.m_arrComponents.empty())
        return;
    if (m_pView->m_nViewMode == VIEW_SINGLE)
        m_pView->ShowPointButtons(true);
    if (m_pView->m_nZoom != 0 || m_pView->m_nThumbZoom != 0)
        m_pView->OnZoomDefault();
    else
        m_pView->RedrawNow();
}

void CMainFrame::OpenFileByPath(const QString& path) {
    const std::string utf8Path = path.toStdString();
    if (utf8Path == m_doc.m_strFilePath)
        return;
    if (!ReadReplacing(utf8Path)) {
        ShowInvalidFile();
        return;
    }
    m_pClassView->FillTree();
    m_pView->SyncTreeSelection(m_doc.m_nCurPoint, m_doc.m_nCurComp);
    m_pView->PointGrid()->FillPointTable();
    m_pOutput->RefreshComponentGrid();
    FinishLoad();
    if (m_doc.m_arrComponents.empty())
        return;

    m_doc.m_nCurComp = 0;
    m_doc.m_nCurPoint = m_doc.m_arrComponents[0]->arrPoints.empty() ? -1 : 0;
    m_pView->SyncTreeSelection(m_doc.m_nCurPoint, 0);
    if (m_pView->m_nViewMode == VIEW_SINGLE)
        m_pView->ShowPointButtons(true);
    m_pView->RedrawNow();
    UpdateCommandStates();
}
