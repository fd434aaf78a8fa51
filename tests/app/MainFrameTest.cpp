#include "app/CommandIds.h"
#include "model/KerfanVersion.h"

#include "FrameHost.h"

#include "panel/ClassView.h"
#include "panel/ViewTree.h"
#include "table/GridCtrl.h"
#include "table/OutputWnd.h"
#include "table/PointTable.h"
#include "view/KerfanView.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

class MainFrameTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void menuItemsAndTheirRules();
    void rulesAreEvaluatedBeforeAMenuShows();
    void toolbarButtonsInOrder();
    void acceleratorsReachTheirCommands();
    void titleNamesTheFilesAndTheirEdits();
    void nextAndPreviousPane();
    void showAndHideCommands();
    void statusBarShowsPromptsAndReady();
    void checkMarksAndPaneHeightShowTheirContents();

private:
    void Activate();

    QTemporaryDir m_settingsDir;
    kerfan::test::TempDir m_files;
    QString m_file;
    std::unique_ptr<FrameHost> m_host;
};

void MainFrameTest::initTestCase() {
    UseSettingsIn(m_settingsDir);
    m_file = WriteDat(m_files, "A.dat", {RawComp("构件A1", 0, 3), RawComp("构件A2", 1, 2)});
}

void MainFrameTest::init() {
    m_host = std::make_unique<FrameHost>();
    m_host->frame.resize(1200, 800);
    m_host->frame.show();
}

void MainFrameTest::cleanup() {
    m_host.reset();
}

void MainFrameTest::Activate() {
    QApplication::setActiveWindow(&m_host->frame);
    QVERIFY(QTest::qWaitForWindowActive(&m_host->frame));
}

void MainFrameTest::menuItemsAndTheirRules() {
    // Enabled and checked per state, one character each: E nothing loaded; L a file loaded,
    // single picture; T table mode; C single picture with every item checked. "-" separator.
    struct Item {
        QString text;
        const char* enabled;
        const char* checked; // empty: no check mark
    };
    struct Menu {
        QString title;
        std::vector<Item> items;
    };
    const QString sep = u"-"_s;
    const std::vector<Menu> menus = {
        {u"文件(&F)"_s,
         {{u"打开(&O)...\tCtrl+O"_s, "1111", ""},
          {u"保存(&S)\tCtrl+S"_s, "0111", ""},
          {u"另存为(&A)..."_s, "0111", ""},
          {sep, "", ""},
          {u"生成报表(&E)"_s, "0111", ""},
          {u"保存图形(&B)"_s, "0111", ""},
          {u"趋势分析(&T)..."_s, "1111", ""},
          {sep, "", ""},
          {u"打印设置(&R)..."_s, "1111", ""},
          {u"打印预览(&V)"_s, "0111", ""},
          {u"打印(&P)...\tCtrl+P"_s, "0111", ""},
          {sep, "", ""},
          {u"最近的文件"_s, "0000", ""},
          {sep, "", ""},
          {u"退出(&X)"_s, "1111", ""}}},
        {u"编辑(&E)"_s,
         {{u"还原(&V)"_s, "0000", ""},
          {sep, "", ""},
          {u"撤消(&U)\tCtrl+Z"_s, "0000", ""},
          {u"重做(&R)\tCtrl+Y"_s, "0000", ""},
          {sep, "", ""},
          {u"剪贴(&T)\tCtrl+X"_s, "0111", ""},
          {u"复制(&C)\tCtrl+C"_s, "0111", ""},
          {u"粘贴(&P)\tCtrl+V"_s, "0000", ""},
          {u"删除(&D)\tDel"_s, "0111", ""},
          {u"插入(&I)"_s, "0000", ""},
          {u"添加(&A)"_s, "0000", ""},
          {sep, "", ""},
          {u"全部勾选(&A)"_s, "0110", ""},
          {u"全部不选(&O)"_s, "0001", ""},
          {u"勾选检测构件(&E)"_s, "0111", ""},
          {u"勾选监测构件(&S)"_s, "0111", ""},
          {sep, "", ""},
          {u"缝宽限值(&L)..."_s, "1111", ""}}},
        {u"视图(&V)"_s,
         {{u"工具栏(&T)"_s, "1111", "1111"},
          {u"状态栏(&S)"_s, "1111", "1111"},
          {sep, "", ""},
          {u"控制面板(&C)"_s, "1111", "1111"},
          {sep, "", ""},
          {u"单幅图(&I)"_s, "1111", "1101"},
          {u"缩略图(&L)"_s, "1111", "0000"},
          {u"表格(&B)"_s, "1111", "0010"},
          {sep, "", ""},
          {u"放大(&M)\tCtrl+="_s, "0101", ""},
          {u"缩小(&R)\tCtrl+-"_s, "0101", ""},
          {u"缺省缩放(&A)\tCtrl+0"_s, "0101", ""},
          {sep, "", ""},
          {u"画面调整(&J)..."_s, "1111", ""},
          {u"自动色阶(&U)"_s, "1111", "0000"},
          {u"恢复原始画面(&O)"_s, "0000", ""}}},
        {u"判读(&J)"_s,
         {{u"自动判读(&R)\tF5"_s, "0111", ""},
          {u"采用判读(&A)\tEnter"_s, "0000", ""},
          {u"放弃判读(&D)\tEsc"_s, "0000", ""},
          {sep, "", ""},
          {u"全部判读(&B)..."_s, "0111", ""},
          {u"下一个不符测点(&N)\tF8"_s, "0000", ""}}},
        {u"帮助(&H)"_s, {{u"帮助主题(&H)"_s, "1111", ""}, {u"关于产品(&A)"_s, "1111", ""}}},
    };

    CMainFrame& frame = m_host->frame;
    const auto enterState = [&](int state) {
        switch (state) {
        case 1:
            frame.OpenFileByPath(m_file);
            break;
        case 2:
            frame.Action(ID_VIEW_TABLE)->trigger();
            break;
        case 3:
            frame.Action(ID_VIEW_SINGLE)->trigger();
            frame.Action(ID_CHECK_ALL)->trigger();
            break;
        default:
            break;
        }
    };
    for (int state = 0; state < 4; ++state) {
        enterState(state);
        const QList<QAction*> titles = frame.menuBar()->actions();
        QCOMPARE(titles.size(), static_cast<qsizetype>(menus.size()));
        for (std::size_t m = 0; m < menus.size(); ++m) {
            QAction* title = titles[static_cast<qsizetype>(m)];
            QCOMPARE(title->text(), menus[m].title);
            QMenu* menu = title->menu();
            emit menu->aboutToShow();
            QList<QAction*> shown;
            for (QAction* action : menu->actions()) {
                if (action->isVisible())
                    shown.append(action);
            }
            QCOMPARE(shown.size(), static_cast<qsizetype>(menus[m].items.size()));
            for (std::size_t i = 0; i < menus[m].items.size(); ++i) {
                const Item& item = menus[m].items[i];
                QAction* action = shown[static_cast<qsizetype>(i)];
                const QString where = u"state %1, %2"_s.arg(state).arg(item.text);
                if (item.text == sep) {
                    QVERIFY2(action->isSeparator(), qPrintable(where));
                    continue;
                }
                QCOMPARE(action->text(), item.text);
                QVERIFY2(action->isEnabled() == (item.enabled[state] == '1'), qPrintable(where));
                const bool checkable = item.checked[0] != '\0';
                QVERIFY2(action->isCheckable() == checkable, qPrintable(where));
                if (checkable)
                    QVERIFY2(action->isChecked() == (item.checked[state] == '1'),
                             qPrintable(where));
            }
        }
    }
}

void MainFrameTest::rulesAreEvaluatedBeforeAMenuShows() {
    CMainFrame& frame = m_host->frame;
    frame.OpenFileByPath(m_file);
    QAction* zoomIn = frame.Action(ID_ZOOM_IN);
    QVERIFY(zoomIn->isEnabled());
    // A change that told nobody: the rule catches up when the menu opens.
    {
        const QSignalBlocker quiet(frame.View());
        frame.View()->OnViewTable();
    }
    QVERIFY(zoomIn->isEnabled());
    emit frame.menuBar()->actions().front()->menu()->aboutToShow();
    QVERIFY(!zoomIn->isEnabled());
}

void MainFrameTest::toolbarButtonsInOrder() {
    const int layout[] = {ID_FILE_OPEN,
                          ID_FILE_SAVE,
                          0,
                          ID_CREATE_REPORT,
                          0,
                          ID_SAVE_PICTURES,
                          ID_TREND_ANALYSIS,
                          ID_FILE_PRINT,
                          ID_FILE_PRINT_PREVIEW,
                          ID_FILE_PRINT_SETUP,
                          0,
                          ID_EDIT_UNDO,
                          ID_EDIT_REDO,
                          0,
                          ID_EDIT_CUT,
                          ID_EDIT_COPY,
                          ID_EDIT_PASTE,
                          ID_EDIT_DELETE,
                          ID_EDIT_INSERT,
                          ID_EDIT_ADD,
                          0,
                          ID_VIEW_CONTROL_PANEL,
                          ID_VIEW_SINGLE,
                          ID_VIEW_THUMBNAILS,
                          ID_VIEW_TABLE,
                          0,
                          ID_ZOOM_IN,
                          ID_ZOOM_OUT,
                          ID_ZOOM_DEFAULT,
                          0,
                          ID_READ_CRACK,
                          0,
                          ID_HELP_TOPICS,
                          ID_APP_ABOUT};
    CMainFrame& frame = m_host->frame;
    const QList<QAction*> actions = frame.ToolBar()->actions();
    QCOMPARE(actions.size(), static_cast<qsizetype>(std::size(layout)));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        if (layout[i] == 0) {
            QVERIFY(actions[i]->isSeparator());
            continue;
        }
        QCOMPARE(actions[i], frame.Action(layout[i]));
        QVERIFY(!actions[i]->icon().isNull());
        QVERIFY(!actions[i]->toolTip().isEmpty());
        QCOMPARE(frame.ToolBar()->widgetForAction(actions[i])->size(), QSize(40, 40));
    }
}

void MainFrameTest::acceleratorsReachTheirCommands() {
    const std::pair<QKeySequence, int> keys[] = {
        {QKeySequence(u"Ctrl+N"_s), ID_FILE_NEW},
        {QKeySequence(u"Ctrl+O"_s), ID_FILE_OPEN},
        {QKeySequence(u"Ctrl+S"_s), ID_FILE_SAVE},
        {QKeySequence(u"Ctrl+P"_s), ID_FILE_PRINT},
        {QKeySequence(u"Ctrl+Z"_s), ID_EDIT_UNDO},
        {QKeySequence(u"Ctrl+X"_s), ID_EDIT_CUT},
        {QKeySequence(u"Ctrl+C"_s), ID_EDIT_COPY},
        {QKeySequence(u"Ctrl+V"_s), ID_EDIT_PASTE},
        {QKeySequence(u"Alt+Backspace"_s), ID_EDIT_UNDO},
        {QKeySequence(u"Shift+Del"_s), ID_EDIT_CUT},
        {QKeySequence(u"Ctrl+Ins"_s), ID_EDIT_COPY},
        {QKeySequence(u"Shift+Ins"_s), ID_EDIT_PASTE},
        {QKeySequence(u"F6"_s), ID_NEXT_PANE},
        {QKeySequence(u"Shift+F6"_s), ID_PREV_PANE},
        {QKeySequence(u"Ctrl+Y"_s), ID_EDIT_REDO},
        {QKeySequence(u"Del"_s), ID_EDIT_DELETE},
        {QKeySequence(u"Ctrl+="_s), ID_ZOOM_IN},
        {QKeySequence(u"Ctrl+-"_s), ID_ZOOM_OUT},
        {QKeySequence(u"Ctrl+0"_s), ID_ZOOM_DEFAULT},
    };
    CMainFrame& frame = m_host->frame;
    for (const auto& [key, id] : keys)
        QVERIFY2(frame.Action(id)->shortcuts().contains(key), qPrintable(key.toString()));

    // Real key presses: Ctrl+O opens the dialog; Ctrl+N hides the table as a new document does.
    Activate();
    m_host->prompter.bConfirmOpen = false;
    QTest::keyClick(&frame, Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(m_host->prompter.nOpenDialogs, 1);
    frame.OpenFileByPath(m_file);
    frame.Action(ID_VIEW_TABLE)->trigger();
    QTest::keyClick(&frame, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(!frame.View()->IsPointTableShown());
    QVERIFY(!frame.Action(ID_VIEW_TABLE)->isChecked());
    QCOMPARE(frame.Doc().Components().size(), 2U);

    // Zoom, delete, undo and redo from the keys, with the view holding the keyboard.
    frame.Action(ID_VIEW_SINGLE)->trigger();
    frame.View()->setFocus();
    QTest::keyClick(&frame, Qt::Key_Equal, Qt::ControlModifier);
    QTest::keyClick(&frame, Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(frame.View()->Zoom(), 2);
    QTest::keyClick(&frame, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(frame.View()->Zoom(), 1);
    QTest::keyClick(&frame, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(frame.View()->Zoom(), 0);
    const int points = frame.Doc().PointCount(0);
    QTest::keyClick(frame.View(), Qt::Key_Delete);
    QCOMPARE(frame.Doc().PointCount(0), points - 1);
    QTest::keyClick(frame.View(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(frame.Doc().PointCount(0), points);
    QTest::keyClick(frame.View(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(frame.Doc().PointCount(0), points - 1);
}

void MainFrameTest::titleNamesTheFilesAndTheirEdits() {
    CMainFrame& frame = m_host->frame;
    const QString product = u"Kerfan" KERFAN_VERSION ""_s;
    QCOMPARE(frame.windowTitle(), product);
    const QString name = QFileInfo(m_file).fileName();
    frame.OpenFileByPath(m_file);
    QCOMPARE(frame.windowTitle(), name + u"[*] - "_s + product);
    QVERIFY(!frame.isWindowModified());
    frame.Doc().Delete();
    QVERIFY(frame.isWindowModified());
    frame.Doc().Undo();
    QVERIFY(!frame.isWindowModified());

    frame.OpenFiles({m_file, m_file}, true);
    QCOMPARE(frame.windowTitle(), name + u" 等 3 个文件[*] - "_s + product);
    // A replacing open counts afresh; a file that could not be read is not counted.
    frame.OpenFiles({m_file, m_file + u".missing"_s}, false);
    QCOMPARE(frame.windowTitle(), name + u"[*] - "_s + product);
}

void MainFrameTest::nextAndPreviousPane() {
    CMainFrame& frame = m_host->frame;
    Activate();
    frame.View()->setFocus();
    QTest::keyClick(&frame, Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), frame.ClassView()->Tree());
    QTest::keyClick(&frame, Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), frame.OutputWnd()->Grid());
    QTest::keyClick(&frame, Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), frame.View());
    QTest::keyClick(&frame, Qt::Key_F6, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), frame.OutputWnd()->Grid());
    // In table mode the view's pane is its point table.
    frame.View()->OnViewTable();
    QTest::keyClick(&frame, Qt::Key_F6);
    QCOMPARE(QApplication::focusWidget(), frame.PointTable());

    // Tab goes the same way round, the point buttons in single-picture mode in between.
    const auto tabbed = [&frame](QWidget* from) {
        from->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget();
    };
    QCOMPARE(tabbed(frame.ClassView()->Tree()), frame.View());
    QCOMPARE(tabbed(frame.View()), frame.PointTable());
    QCOMPARE(tabbed(frame.PointTable()), frame.OutputWnd()->Grid());
}

void MainFrameTest::showAndHideCommands() {
    CMainFrame& frame = m_host->frame;
    struct Case {
        int id;
        QWidget* widget;
    };
    const Case cases[] = {{ID_VIEW_TOOLBAR, frame.ToolBar()},
                          {ID_VIEW_STATUS_BAR, frame.statusBar()},
                          {ID_VIEW_CONTROL_PANEL, frame.ClassView()}};
    for (const Case& c : cases) {
        QAction* action = frame.Action(c.id);
        action->trigger();
        QVERIFY(c.widget->isHidden());
        QVERIFY(!action->isChecked());
        action->trigger();
        QVERIFY(c.widget->isVisible());
        QVERIFY(action->isChecked());
    }
    // The panes are back in their places.
    QCOMPARE(frame.dockWidgetArea(frame.ClassView()), Qt::LeftDockWidgetArea);
    QCOMPARE(frame.dockWidgetArea(frame.OutputWnd()), Qt::BottomDockWidgetArea);
    QVERIFY(!frame.ClassView()->isFloating());
    QVERIFY(frame.ClassView()->geometry().right() < frame.View()->geometry().left());
    QVERIFY(frame.OutputWnd()->geometry().top() > frame.View()->geometry().bottom());
}

void MainFrameTest::checkMarksAndPaneHeightShowTheirContents() {
    CMainFrame& frame = m_host->frame;
    // A menu would draw a checkable item's picture in place of its check mark.
    for (const int id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_VIEW_CONTROL_PANEL, ID_VIEW_SINGLE,
                         ID_VIEW_THUMBNAILS, ID_VIEW_TABLE}) {
        QVERIFY(frame.Action(id)->isCheckable());
        QVERIFY(!frame.Action(id)->isIconVisibleInMenu());
    }
    QVERIFY(frame.Action(ID_FILE_OPEN)->isIconVisibleInMenu());

    // The result pane starts tall enough for six components below its fixed rows.
    std::vector<kerfan::test::RawComponent> components;
    for (int i = 0; i < 8; ++i)
        components.push_back(RawComp("构件" + std::to_string(i), 0, 1));
    frame.OpenFiles({WriteDat(m_files, "many.dat", components)}, false);
    const CGridCtrl* grid = frame.OutputWnd()->Grid();
    const QRect sixth = grid->visualRect(grid->model()->index(CGridCtrl::GridRow(5), 1));
    QVERIFY2(sixth.bottom() < grid->viewport()->height(),
             qPrintable(u"%1 < %2"_s.arg(sixth.bottom()).arg(grid->viewport()->height())));
}

void MainFrameTest::statusBarShowsPromptsAndReady() {
    CMainFrame& frame = m_host->frame;
    QLabel* idle = frame.IdleLabel();
    QCOMPARE(idle->text(), u"就绪"_s);
    QVERIFY(idle->isVisible());

    QAction* open = frame.Action(ID_FILE_OPEN);
    QCOMPARE(open->toolTip(), u"打开"_s);
    open->showStatusText(&frame);
    QCOMPARE(frame.statusBar()->currentMessage(), u"打开现有文档"_s);
    QVERIFY(idle->isHidden());

    frame.Action(ID_ZOOM_DEFAULT)->showStatusText(&frame);
    QCOMPARE(frame.statusBar()->currentMessage(), u"图形的显示尺寸调整到合适的状态"_s);
    QCOMPARE(frame.Action(ID_ZOOM_DEFAULT)->toolTip(), u"缺省缩放"_s);

    frame.statusBar()->clearMessage();
    QVERIFY(idle->isVisible());
}

QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
