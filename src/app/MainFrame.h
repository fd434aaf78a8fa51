#pragma once

#include "CommandTable.h"

#include "model/KerfanDoc.h"
#include "output/PrintLayout.h"

#include <QMainWindow>
#include <QPrinter>

#include <memory>

#include <string>

class CClassView;
class CKerfanView;
class COutputPrompter;
class COutputWnd;
class CPrompter;
class CRecentFileList;
class QLabel;
class QMenu;
class QToolBar;

// The program's only top-level window: menus, toolbar, status bar, the control panel on the
// left, the result pane at the bottom and the view in the middle. It owns the loaded data.
// Its duties are spread over MainFrame_*.cpp by concern.
class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    CMainFrame(CPrompter& prompter, CRecentFileList& recentFiles, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Open flows (MainFrame_Open.cpp).
    void OnFileOpen();
    void OpenFileByPath(const QString& path);

    // Printing (MainFrame_Print.cpp).
    void OnReportPrint();
    void OnReportPrintPreview();
    void OnFilePrintSetup();
    // The printer every print command and the page setup share; made when first needed.
    QPrinter& Printer();
    // While a print preview is open the frame closes without the save question.
    bool m_bPrintPreview = false;
    int m_nReportType = kerfan::REPORT_NONE;
    // The spreadsheet report and picture export (MainFrame_Export.cpp).
    void OnCreateReport();
    void OnSavePictures();
    void SetOutputPrompter(COutputPrompter& prompter) { m_pOutputPrompter = &prompter; }

    // Commands (MainFrame_Commands.cpp).
    QAction* Action(int nId) const { return m_commands.Action(nId); }
    void UpdateCommandStates();

    kerfan::CKerfanDoc& Doc() { return m_doc; }
    CClassView* ClassView() const { return m_pClassView; }
    COutputWnd* OutputWnd() const { return m_pOutput; }
    CKerfanView* View() const { return m_pView; }
    QToolBar* ToolBar() const { return m_pToolBar; }
    QLabel* IdleLabel() const { return m_pIdleLabel; }

signals:
    // The user chose entry nIndex of the recent-file list.
    void recentFileChosen(int nIndex);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateDockingWindows();
    void CreateCommands();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void UpdateRecentFileMenu();
    void OnViewToolBar();
    void OnViewStatusBar();
    void OnViewControlPanel();
    void OnNextPane(bool bForward);
    void OnAppAbout();
    bool ReadReplacing(const std::string& path);
    void FinishLoad();
    void ShowInvalidFile();
    bool CollectPrintItems();
    void PrintReport(QPrinter& printer, bool bShowProgress);
    COutputPrompter& OutputPrompter();

    kerfan::CKerfanDoc m_doc;
    CPrompter& m_prompter;
    COutputPrompter* m_pOutputPrompter = nullptr; // none: the desktop's
    CRecentFileList& m_recentFiles;
    CCommandTable m_commands;
    CClassView* m_pClassView = nullptr;
    COutputWnd* m_pOutput = nullptr;
    CKerfanView* m_pView = nullptr;
    QToolBar* m_pToolBar = nullptr;
    QLabel* m_pIdleLabel = nullptr;
    std::unique_ptr<QPrinter> m_pPrinter;
};
