#include "KerfanApp.h"

#include "CommandIds.h"
#include "MainFrame.h"
#include "QtGapTranslator.h"

#include "Prompter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

using namespace Qt::StringLiterals;

CKerfanApp::CKerfanApp(CPrompter& prompter, QObject* parent)
    : QObject(parent), m_prompter(prompter), m_recentFiles(kRecentFileCount) {}

CKerfanApp::~CKerfanApp() = default;

void CKerfanApp::InstallTranslations() {
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    static QTranslator qtTranslator;
    static CQtGapTranslator gapTranslator;
    if (qtTranslator.isEmpty() &&
        qtTranslator.load(u"qtbase_zh_CN"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTranslator);
    QCoreApplication::installTranslator(&gapTranslator);
}

bool CKerfanApp::InitInstance(const QStringList& files) {
    QStringList paths;
    for (const QString& file : files)
        paths.append(QFileInfo(file).absoluteFilePath());
    InstallTranslations();
    QCoreApplication::setOrganizationName(u"应用程序向导生成的本地应用程序"_s);
    QCoreApplication::setApplicationName(u"Kerfan"_s);
    m_recentFiles.Load();

    if (!paths.isEmpty()) {
        if (!OpenDocumentFile(paths.front()))
            return false;
        m_pendingPaths.append(paths.mid(1));
    } else {
        CreateMainFrame();
    }
    if (!m_pendingPaths.isEmpty()) {
        m_pMainFrame->OpenFiles(m_pendingPaths, false);
        m_pendingPaths.clear();
    }
    m_pMainFrame->showMaximized();
    return true;
}

bool CKerfanApp::OpenDocumentFile(const QString& path) {
    if (!QFileInfo::exists(path)) {
        m_prompter.ShowMessage(nullptr, u"文件不存在！"_s, u"文件打开错误"_s);
        return false;
    }
    if (m_pMainFrame) {
        m_pMainFrame->OpenFileByPath(path);
        return true;
    }
    // At start-up the file is loaded once the frame exists; it heads the recent list already.
    m_pendingPaths = {path};
    CreateMainFrame();
    m_recentFiles.Add(path);
    return true;
}

void CKerfanApp::CreateMainFrame() {
    m_pMainFrame = std::make_unique<CMainFrame>(m_prompter, m_recentFiles);
    connect(m_pMainFrame.get(), &CMainFrame::recentFileChosen, this, &CKerfanApp::OnOpenRecentFile);
}

void CKerfanApp::OnOpenRecentFile(int nIndex) {
    if (nIndex < 0 || nIndex >= m_recentFiles.Files().size())
        return;
    // A copy: opening another file changes the list.
    const QString path = m_recentFiles.Files()[nIndex];
    if (!OpenDocumentFile(path))
        m_recentFiles.Remove(nIndex);
}
