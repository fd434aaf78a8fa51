#pragma once

#include "RecentFileList.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class CMainFrame;
class CPrompter;

// Start-up of the desktop program: settings, translations, the main frame and the file named
// on the command line; and the recent-file list's way into the open flow.
class CKerfanApp : public QObject {
    Q_OBJECT

public:
    explicit CKerfanApp(CPrompter& prompter, QObject* parent = nullptr);
    ~CKerfanApp() override;

    // Qt's own texts (dialogs, buttons, command-line help) in the program's language; before
    // anything shows them.
    static void InstallTranslations();
    // Opens the files named on the command line as if chosen together in the open dialog. False
    // when the program is to end without showing its window.
    bool InitInstance(const QStringList& files);
    // Opens path in place of the loaded data; false, after telling the user, when it is missing.
    bool OpenDocumentFile(const QString& path);

    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }
    CRecentFileList& RecentFiles() { return m_recentFiles; }

private:
    void OnOpenRecentFile(int nIndex);
    void CreateMainFrame();

    CPrompter& m_prompter;
    CRecentFileList m_recentFiles;
    std::unique_ptr<CMainFrame> m_pMainFrame;
    QStringList m_pendingPaths;
};
