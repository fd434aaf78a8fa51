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
    const auto curComp = [this] { return m_doc.m_nCurComp >= 0; };
    const auto curPoint = [this] { return m_doc.m_nCurPoint >= 0; };
    const auto loaded = [this] { return !m_doc.m_arrComponents.empty(); };
    const auto canZoom = [this] { return m_pView->CanZoom(); };
    // The history and the internal clipboard come with editing; until then both stay empty.
    const auto historyNotEmpty = [] { return false; };
    const auto clipboardHolds = [] { return false; };

    const CommandSpec specs[] = {
        {ID_FILE_NEW, u"新建(&N)\tCtrl+N"_s, u"创建新文档\n新建"_s, {QKeySequence(Qt::CTRL | Qt::Key_N)},
         {}, [this] { m_pView->OnInitialUpdate(); }, {}, {}},
        {ID_FILE_OPEN, u"打开(&O)...\tCtrl+O"_s, u"打开现有文档\n打开"_s,
         {QKeySequence(Qt::CTRL | Qt::Key_O)}, u":/icons/open.svg"_s, [this] { OnFileOpen(); }, {}, {}},
        {ID_FILE_SAVE, u"保存(&S)\tCtrl+S"_s, u"保存活动文档\n保存"_s,
         {QKeySequence(Qt::CTRL | Qt::Key_S)}, u":/icons/save.svg"_s, {}, curComp, {}},
        {ID_FILE_SAVE_AS, u"另存为(&A)..."_s, u"用新名称保存活动文档\n另存为"_s, {}, {}, {}, curComp, {}},
        {ID_CREATE_REPORT, u"生成报表(&E)"_s, u"生成 Microsoft Excel文件格式的报表文件\n生成报表"_s, {},
         u":/icons/report.svg"_s, {}, curComp, {}},
        {ID_SAVE_PICTURES, u"保存图形(&B)"_s, u"将缝宽图形保存成图形文件\n保存图像"_s, {},
         u":/icons/save-pictures.svg"_s, {}, curComp, {}},
        {ID_FILE_PRINT_SETUP, u"打印设置(&R)..."_s, u"更改打印机选项和打印选项\n打印设置"_s, {},
         u":/icons/print-setup.svg"_s, {}, {}, {}},
        {ID_FILE_PRINT_PREVIEW, u"打印预览(&V)"_s, u"显示整页\n打印预览"_s, {},
         u":/icons/print-preview.svg"_s, {}, curComp, {}},
        {ID_FILE_PRINT, u"打印(&P)...\tCtrl+P"_s, u"打印活动文档\n打印"_s,
         {QKeySequence(Qt::CTRL | Qt::Key_P)}, u":/icons/print.svg"_s, {}, curComp, {}},
        {ID_APP_EXIT, u"退出(&X)"_s, u"退出应用程序；提示保存文档\n退出"_s, {}, {}, [this] { close(); },
         {}, {}},

        {ID_EDIT_REVERT, u"还原(&V)"_s, {}, {}, {}, {}, historyNotEmpty, {}},
        {ID_EDIT_UNDO, u"撤消(&U)\tCtrl+Z"_s, u"撤消上一操作\n撤消"_s,
         {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)},
         u":/icons/undo.svg"_s, {}, historyNotEmpty, {}},
        {ID_EDIT_REDO, u"重做(&R)"_s, u"恢复上次撤消的操作\n重做"_s, {}, u":/icons/redo.svg"_s, {},
         historyNotEmpty, {}},
        {ID_EDIT_CUT, u"剪贴(&T)\tCtrl+X"_s, u"剪切选定内容并将其放到剪贴板上\n剪切"_s,
         {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
         u":/icons/cut.svg"_s, {}, curComp, {}},
        {ID_EDIT_COPY, u"复制(&C)\tCtrl+C"_s, u"复制选定内容并将其放到剪贴板上\n复制"_s,
         {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)},
         u":/icons/copy.svg"_s, {}, curPoint, {}},
        {ID_EDIT_PASTE, u"粘贴(&P)\tCtrl+V"_s, u"插入剪贴板内容\n粘贴"_s,
         {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
         u":/icons/paste.svg"_s, {}, [=] { return curPoint() && clipboardHolds(); }, {}},
        {ID_EDIT_DELETE, u"删除(&D)"_s, u"删除当前选中构件或测点\n删除"_s, {}, u":/icons/delete.svg"_s,
         {}, curComp, {}},
        {ID_EDIT_INSERT, u"插入(&I)"_s, u"将剪贴板内容插入到当前选中构件或测点之前\n插入"_s, {},
         u":/icons/insert.svg"_s, {}, [=] { return curPoint() && clipboardHolds(); }, {}},
        {ID_EDIT_ADD, u"添加(&A)"_s, u"将剪贴板内容插入到当前选中构件或测点之后\n添加"_s, {},
         u":/icons/add.svg"_s, {}, [=] { return curPoint() && clipboardHolds(); }, {}},
        {ID_CHECK_ALL, u"全部勾选(&A)"_s, u"勾选控制面板中的所有构件和测点\n全部勾选"_s, {}, {},
         [this] {
             m_pClassView->SetCheckAllChecked(true);
             m_pClassView->SetAllChecks(true);
         },
         [=, this] { return !m_pClassView->IsCheckAllChecked() && loaded(); }, {}},
        {ID_UNCHECK_ALL, u"全部不选(&O)"_s, u"取消控制面板中所有构件和测点的勾选\n全部不选"_s, {}, {},
         [this] {
             m_pClassView->SetCheckAllChecked(false);
             m_pClassView->SetAllChecks(false);
         },
         [this] { return m_pClassView->IsCheckAllChecked(); }, {}},
        {ID_CHECK_DETECTED, u"勾选检测构件(&E)"_s, u"只勾选测试类型为检测的构件及其测点\n勾选检测构件"_s,
         {}, {}, [this] { m_pClassView->CheckByTestType(1); }, loaded, {}},
        {ID_CHECK_MONITORED, u"勾选监测构件(&S)"_s, u"只勾选测试类型为监测的构件及其测点\n勾选监测构件"_s,
         {}, {}, [this] { m_pClassView->CheckByTestType(0); }, loaded, {}},

        {ID_VIEW_TOOLBAR, u"工具栏(&T)"_s, u"显示或隐藏工具栏\n切换工具栏"_s, {}, {},
         [this] { OnViewToolBar(); }, {}, [this] { return !m_pToolBar->isHidden(); }},
        {ID_VIEW_STATUS_BAR, u"状态栏(&S)"_s, u"显示或隐藏状态栏\n切换状态栏"_s, {}, {},
         [this] { OnViewStatusBar(); }, {}, [this] { return !statusBar()->isHidden(); }},
        {ID_VIEW_CONTROL_PANEL, u"控制面板(&C)"_s, u"显示或隐藏控制面板\n控制面板"_s, {},
         u":/icons/control-panel.svg"_s, [this] { OnViewControlPanel(); }, {},
         [this] { return !m_pClassView->isHidden(); }},
        {ID_VIEW_SINGLE, u"单幅图(&I)"_s, u"显示测点信息的单幅图\n单幅图"_s, {},
         u":/icons/single.svg"_s, [this] { m_pView->OnViewSingle(); }, {},
         [this] { return m_pView->m_nViewMode == VIEW_SINGLE; }},
        {ID_VIEW_THUMBNAILS, u"缩略图(&L)"_s, u"显示当前构件内所有测点的缩小图形\n缩略图"_s, {},
         u":/icons/thumbnails.svg"_s, [this] { m_pView->OnViewThumbnails(); }, {},
         [this] { return m_pView->m_nViewMode == VIEW_THUMBNAILS; }},
        {ID_VIEW_TABLE, u"表格(&B)"_s, u"以表格显示当前构件内所有测点的数据信息\n表格"_s, {},
         u":/icons/table.svg"_s, [this] { m_pView->OnViewTable(); }, {},
         [this] { return m_pView->IsPointTableShown(); }},
        {ID_ZOOM_IN, u"放大(&M)"_s, u"增大图形的显示尺寸\n放大"_s, {}, u":/icons/zoom-in.svg"_s,
         [this] { m_pView->OnZoomIn(); }, canZoom, {}},
        {ID_ZOOM_OUT, u"缩小(&R)"_s, u"减小图形的显示尺寸\n缩小"_s, {}, u":/icons/zoom-out.svg"_s,
         [this] { m_pView->OnZoomOut(); }, canZoom, {}},
        {ID_ZOOM_DEFAULT, u"缺省缩放(&A)"_s, u"图形的显示尺寸调整到合适的状态\n缺省缩放"_s, {},
         u":/icons/zoom-default.svg"_s, [this] { m_pView->OnZoomDefault(); }, canZoom, {}},

        {ID_HELP_TOPICS, u"帮助主题(&H)"_s, u"列出帮助主题\n帮助主题"_s, {}, u":/icons/help.svg"_s, {},
         {}, {}},
        {ID_APP_ABOUT, u"关于产品(&A)"_s, u"显示程序信息、版本号和版权\n关于"_s, {},
         u":/icons/about.svg"_s, [this] { OnAppAbout(); }, {}, {}},

        {ID_NEXT_PANE, u"下一窗格"_s, u"切换到下一个窗格\n下一窗格"_s, {QKeySequence(Qt::Key_F6)}, {},
         [this] { OnNextPane(true); }, {}, {}},
        {ID_PREV_PANE, u"前一窗格"_s, u"切换回上一个窗格\n前一窗格"_s,
         {QKeySequence(Qt::SHIFT | Qt::Key_F6)}, {}, [this] { OnNextPane(false); }, {}, {}},
    };
    const auto afterRun = [this] { UpdateCommandStates(); };
    for (const CommandSpec& spec : specs)
        addAction(m_commands.Add(spec, this, afterRun));

    for (int i = 0; i < kRecentFileCount; ++i) {
        addAction(m_commands.Add(
            {ID_FILE_MRU_FILE1 + i, u"最近的文件"_s, u"打开此文档"_s, {}, {},
             [this, i] { emit recentFileChosen(i); },
             [this, i] { return i < m_recentFiles.Files().size(); }, {}},
            this, afterRun));
    }
}

void CMainFrame::UpdateCommandStates() {
    m_commands.Update();
    UpdateRecentFileMenu();
}
