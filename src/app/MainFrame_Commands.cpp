// The command table: every command with its texts, keys, picture, handler and rules.
#include "MainFrame.h"

#include "CommandIds.h"
#include "RecentFileList.h"

#include "panel/ClassView.h"
#include "view/KerfanView.h"

#include <QAction>
#include <QStatusBar>
#include <QToolBar>

using namespace Qt::StringLiterals;

void CMainFrame::CreateCommands() {
    const auto curComp = [this] { return m_doc.CurComp() >= 0; };
    const auto curPoint = [this] { return m_doc.CurPoint() >= 0; };
    const auto loaded = [this] { return m_doc.ComponentCount() > 0; };
    const auto canZoom = [this] { return m_pView->CanZoom(); };
    const auto historyNotEmpty = [this] { return m_doc.History().CanUndo(); };
    const auto redoNotEmpty = [this] { return m_doc.History().CanRedo(); };
    // The internal clipboard comes with editing; until then it stays empty.
    const auto clipboardHolds = [] { return false; };

    const Command commands[] = {
        {.nId = ID_FILE_NEW,
         .strText = u"新建(&N)\tCtrl+N"_s,
         .strPrompt = u"创建新文档\n新建"_s,
         .keys = {QKeySequence(Qt::CTRL | Qt::Key_N)},
         .handler = [this] { m_pView->OnInitialUpdate(); }},
        {.nId = ID_FILE_OPEN,
         .strText = u"打开(&O)...\tCtrl+O"_s,
         .strPrompt = u"打开现有文档\n打开"_s,
         .keys = {QKeySequence(Qt::CTRL | Qt::Key_O)},
         .strIcon = u":/icons/open.svg"_s,
         .handler = [this] { OnFileOpen(); }},
        {.nId = ID_FILE_SAVE,
         .strText = u"保存(&S)\tCtrl+S"_s,
         .strPrompt = u"保存活动文档\n保存"_s,
         .keys = {QKeySequence(Qt::CTRL | Qt::Key_S)},
         .strIcon = u":/icons/save.svg"_s,
         .handler = [this] { OnFileSave(); },
         .isEnabled = curComp},
        {.nId = ID_FILE_SAVE_AS,
         .strText = u"另存为(&A)..."_s,
         .strPrompt = u"用新名称保存活动文档\n另存为"_s,
         .handler = [this] { OnFileSaveAs(); },
         .isEnabled = curComp},
        {.nId = ID_CREATE_REPORT,
         .strText = u"生成报表(&E)"_s,
         .strPrompt = u"生成 Microsoft Excel文件格式的报表文件\n生成报表"_s,
         .strIcon = u":/icons/report.svg"_s,
         .handler = [this] { OnCreateReport(); },
         .isEnabled = curComp},
        {.nId = ID_SAVE_PICTURES,
         .strText = u"保存图形(&B)"_s,
         .strPrompt = u"将缝宽图形保存成图形文件\n保存图像"_s,
         .strIcon = u":/icons/save-pictures.svg"_s,
         .handler = [this] { OnSavePictures(); },
         .isEnabled = curComp},
        {.nId = ID_FILE_PRINT_SETUP,
         .strText = u"打印设置(&R)..."_s,
         .strPrompt = u"更改打印机选项和打印选项\n打印设置"_s,
         .strIcon = u":/icons/print-setup.svg"_s,
         .handler = [this] { OnFilePrintSetup(); }},
        {.nId = ID_FILE_PRINT_PREVIEW,
         .strText = u"打印预览(&V)"_s,
         .strPrompt = u"显示整页\n打印预览"_s,
         .strIcon = u":/icons/print-preview.svg"_s,
         .handler = [this] { OnReportPrintPreview(); },
         .isEnabled = curComp},
        {.nId = ID_FILE_PRINT,
         .strText = u"打印(&P)...\tCtrl+P"_s,
         .strPrompt = u"打印活动文档\n打印"_s,
         .keys = {QKeySequence(Qt::CTRL | Qt::Key_P)},
         .strIcon = u":/icons/print.svg"_s,
         .handler = [this] { OnReportPrint(); },
         .isEnabled = curComp},
        {.nId = ID_APP_EXIT,
         .strText = u"退出(&X)"_s,
         .strPrompt = u"退出应用程序；提示保存文档\n退出"_s,
         .handler = [this] { close(); }},
        {.nId = ID_EDIT_REVERT, .strText = u"还原(&V)"_s, .isEnabled = historyNotEmpty},
        {.nId = ID_EDIT_UNDO,
         .strText = u"撤消(&U)\tCtrl+Z"_s,
         .strPrompt = u"撤消上一操作\n撤消"_s,
         .keys = {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)},
         .strIcon = u":/icons/undo.svg"_s,
         .isEnabled = historyNotEmpty},
        {.nId = ID_EDIT_REDO,
         .strText = u"重做(&R)"_s,
         .strPrompt = u"恢复上次撤消的操作\n重做"_s,
         .strIcon = u":/icons/redo.svg"_s,
         .isEnabled = redoNotEmpty},
        {.nId = ID_EDIT_CUT,
         .strText = u"剪贴(&T)\tCtrl+X"_s,
         .strPrompt = u"剪切选定内容并将其放到剪贴板上\n剪切"_s,
         .keys = {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
         .strIcon = u":/icons/cut.svg"_s,
         .isEnabled = curComp},
        {.nId = ID_EDIT_COPY,
         .strText = u"复制(&C)\tCtrl+C"_s,
         .strPrompt = u"复制选定内容并将其放到剪贴板上\n复制"_s,
         .keys = {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)},
         .strIcon = u":/icons/copy.svg"_s,
         .isEnabled = curPoint},
        {.nId = ID_EDIT_PASTE,
         .strText = u"粘贴(&P)\tCtrl+V"_s,
         .strPrompt = u"插入剪贴板内容\n粘贴"_s,
         .keys = {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
         .strIcon = u":/icons/paste.svg"_s,
         .isEnabled = [=] { return curPoint() && clipboardHolds(); }},
        {.nId = ID_EDIT_DELETE,
         .strText = u"删除(&D)"_s,
         .strPrompt = u"删除当前选中构件或测点\n删除"_s,
         .strIcon = u":/icons/delete.svg"_s,
         .isEnabled = curComp},
        {.nId = ID_EDIT_INSERT,
         .strText = u"插入(&I)"_s,
         .strPrompt = u"将剪贴板内容插入到当前选中构件或测点之前\n插入"_s,
         .strIcon = u":/icons/insert.svg"_s,
         .isEnabled = [=] { return curPoint() && clipboardHolds(); }},
        {.nId = ID_EDIT_ADD,
         .strText = u"添加(&A)"_s,
         .strPrompt = u"将剪贴板内容插入到当前选中构件或测点之后\n添加"_s,
         .strIcon = u":/icons/add.svg"_s,
         .isEnabled = [=] { return curPoint() && clipboardHolds(); }},
        {.nId = ID_CHECK_ALL,
         .strText = u"全部勾选(&A)"_s,
         .strPrompt = u"勾选控制面板中的所有构件和测点\n全部勾选"_s,
         .handler =
             [this] {
                 m_pClassView->SetCheckAllChecked(true);
                 m_pClassView->SetAllChecks(true);
             },
         .isEnabled = [=, this] { return !m_pClassView->IsCheckAllChecked() && loaded(); }},
        {.nId = ID_UNCHECK_ALL,
         .strText = u"全部不选(&O)"_s,
         .strPrompt = u"取消控制面板中所有构件和测点的勾选\n全部不选"_s,
         .handler =
             [this] {
                 m_pClassView->SetCheckAllChecked(false);
                 m_pClassView->SetAllChecks(false);
             },
         .isEnabled = [this] { return m_pClassView->IsCheckAllChecked(); }},
        {.nId = ID_CHECK_DETECTED,
         .strText = u"勾选检测构件(&E)"_s,
         .strPrompt = u"只勾选测试类型为检测的构件及其测点\n勾选检测构件"_s,
         .handler = [this] { m_pClassView->CheckByTestType(1); },
         .isEnabled = loaded},
        {.nId = ID_CHECK_MONITORED,
         .strText = u"勾选监测构件(&S)"_s,
         .strPrompt = u"只勾选测试类型为监测的构件及其测点\n勾选监测构件"_s,
         .handler = [this] { m_pClassView->CheckByTestType(0); },
         .isEnabled = loaded},
        {.nId = ID_VIEW_TOOLBAR,
         .strText = u"工具栏(&T)"_s,
         .strPrompt = u"显示或隐藏工具栏\n切换工具栏"_s,
         .handler = [this] { OnViewToolBar(); },
         .isChecked = [this] { return !m_pToolBar->isHidden(); }},
        {.nId = ID_VIEW_STATUS_BAR,
         .strText = u"状态栏(&S)"_s,
         .strPrompt = u"显示或隐藏状态栏\n切换状态栏"_s,
         .handler = [this] { OnViewStatusBar(); },
         .isChecked = [this] { return !statusBar()->isHidden(); }},
        {.nId = ID_VIEW_CONTROL_PANEL,
         .strText = u"控制面板(&C)"_s,
         .strPrompt = u"显示或隐藏控制面板\n控制面板"_s,
         .strIcon = u":/icons/control-panel.svg"_s,
         .handler = [this] { OnViewControlPanel(); },
         .isChecked = [this] { return !m_pClassView->isHidden(); }},
        {.nId = ID_VIEW_SINGLE,
         .strText = u"单幅图(&I)"_s,
         .strPrompt = u"显示测点信息的单幅图\n单幅图"_s,
         .strIcon = u":/icons/single.svg"_s,
         .handler = [this] { m_pView->OnViewSingle(); },
         .isChecked = [this] { return m_pView->m_nViewMode == VIEW_SINGLE; }},
        {.nId = ID_VIEW_THUMBNAILS,
         .strText = u"缩略图(&L)"_s,
         .strPrompt = u"显示当前构件内所有测点的缩小图形\n缩略图"_s,
         .strIcon = u":/icons/thumbnails.svg"_s,
         .handler = [this] { m_pView->OnViewThumbnails(); },
         .isChecked = [this] { return m_pView->m_nViewMode == VIEW_THUMBNAILS; }},
        {.nId = ID_VIEW_TABLE,
         .strText = u"表格(&B)"_s,
         .strPrompt = u"以表格显示当前构件内所有测点的数据信息\n表格"_s,
         .strIcon = u":/icons/table.svg"_s,
         .handler = [this] { m_pView->OnViewTable(); },
         .isChecked = [this] { return m_pView->IsPointTableShown(); }},
        {.nId = ID_ZOOM_IN,
         .strText = u"放大(&M)"_s,
         .strPrompt = u"增大图形的显示尺寸\n放大"_s,
         .strIcon = u":/icons/zoom-in.svg"_s,
         .handler = [this] { m_pView->OnZoomIn(); },
         .isEnabled = canZoom},
        {.nId = ID_ZOOM_OUT,
         .strText = u"缩小(&R)"_s,
         .strPrompt = u"减小图形的显示尺寸\n缩小"_s,
         .strIcon = u":/icons/zoom-out.svg"_s,
         .handler = [this] { m_pView->OnZoomOut(); },
         .isEnabled = canZoom},
        {.nId = ID_ZOOM_DEFAULT,
         .strText = u"缺省缩放(&A)"_s,
         .strPrompt = u"图形的显示尺寸调整到合适的状态\n缺省缩放"_s,
         .strIcon = u":/icons/zoom-default.svg"_s,
         .handler = [this] { m_pView->OnZoomDefault(); },
         .isEnabled = canZoom},
        {.nId = ID_HELP_TOPICS,
         .strText = u"帮助主题(&H)"_s,
         .strPrompt = u"列出帮助主题\n帮助主题"_s,
         .strIcon = u":/icons/help.svg"_s},
        {.nId = ID_APP_ABOUT,
         .strText = u"关于产品(&A)"_s,
         .strPrompt = u"显示程序信息、版本号和版权\n关于"_s,
         .strIcon = u":/icons/about.svg"_s,
         .handler = [this] { OnAppAbout(); }},
        {.nId = ID_NEXT_PANE,
         .strText = u"下一窗格"_s,
         .strPrompt = u"切换到下一个窗格\n下一窗格"_s,
         .keys = {QKeySequence(Qt::Key_F6)},
         .handler = [this] { OnNextPane(true); }},
        {.nId = ID_PREV_PANE,
         .strText = u"前一窗格"_s,
         .strPrompt = u"切换回上一个窗格\n前一窗格"_s,
         .keys = {QKeySequence(Qt::SHIFT | Qt::Key_F6)},
         .handler = [this] { OnNextPane(false); }},
    };
    const auto afterRun = [this] { UpdateCommandStates(); };
    for (const Command& command : commands)
        addAction(m_commands.Add(command, this, afterRun));

    for (int i = 0; i < kRecentFileCount; ++i) {
        addAction(m_commands.Add(
            Command{.nId = ID_FILE_MRU_FILE1 + i,
                    .strText = u"最近的文件"_s,
                    .strPrompt = u"打开此文档"_s,
                    .handler = [this, i] { emit recentFileChosen(i); },
                    .isEnabled = [this, i] { return i < m_recentFiles.Files().size(); }},
            this, afterRun));
    }
}

void CMainFrame::UpdateCommandStates() {
    m_commands.Update();
    UpdateRecentFileMenu();
}
