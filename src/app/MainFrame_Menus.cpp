// Menu bar, toolbar and status bar.
#include "MainFrame.h"

#include "CommandIds.h"
#include "RecentFileList.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int SEPARATOR = 0;
constexpr int kToolButtonSize = 40;
constexpr int kToolIconSize = 32;

struct MenuLayout {
    QString strTitle;
    std::vector<int> items;
};

} // namespace

void CMainFrame::CreateMenus() {
    const MenuLayout menus[] = {
        {u"文件(&F)"_s,
         {ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, SEPARATOR, ID_CREATE_REPORT,
          ID_SAVE_PICTURES, ID_TREND_ANALYSIS, SEPARATOR, ID_FILE_PRINT_SETUP,
          ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT, SEPARATOR, ID_FILE_MRU_FILE1, SEPARATOR,
          ID_APP_EXIT}},
        {u"编辑(&E)"_s,
         {ID_EDIT_REVERT, SEPARATOR, ID_EDIT_UNDO, ID_EDIT_REDO, SEPARATOR, ID_EDIT_CUT,
          ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_DELETE, ID_EDIT_INSERT, ID_EDIT_ADD, SEPARATOR,
          ID_CHECK_ALL, ID_UNCHECK_ALL, ID_CHECK_DETECTED, ID_CHECK_MONITORED, SEPARATOR,
          ID_WIDTH_LIMITS}},
        {u"视图(&V)"_s,
         {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, SEPARATOR, ID_VIEW_CONTROL_PANEL, SEPARATOR,
          ID_VIEW_SINGLE, ID_VIEW_THUMBNAILS, ID_VIEW_TABLE, SEPARATOR, ID_ZOOM_IN, ID_ZOOM_OUT,
          ID_ZOOM_DEFAULT, SEPARATOR, ID_PICTURE_ADJUST, ID_AUTO_LEVELS, ID_ADJUST_RESET}},
        {u"判读(&J)"_s,
         {ID_READ_CRACK, ID_ACCEPT_READING, ID_DROP_READING, SEPARATOR, ID_READ_ALL,
          ID_NEXT_DISAGREEING}},
        {u"帮助(&H)"_s, {ID_HELP_TOPICS, ID_APP_ABOUT}},
    };
    for (const MenuLayout& layout : menus) {
        QMenu* menu = menuBar()->addMenu(layout.strTitle);
        // Rules are evaluated before a menu shows, as well as after every change.
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandStates);
        for (int id : layout.items) {
            if (id == SEPARATOR) {
                menu->addSeparator();
            } else if (id == ID_FILE_MRU_FILE1) {
                for (int i = 0; i < kRecentFileCount; ++i)
                    menu->addAction(Action(ID_FILE_MRU_FILE1 + i));
            } else {
                menu->addAction(Action(id));
            }
        }
    }
}

void CMainFrame::CreateToolBar() {
    const int layout[] = {ID_FILE_OPEN,          ID_FILE_SAVE,    SEPARATOR,
                          ID_CREATE_REPORT,      SEPARATOR,       ID_SAVE_PICTURES,
                          ID_TREND_ANALYSIS,     ID_FILE_PRINT,   ID_FILE_PRINT_PREVIEW,
                          ID_FILE_PRINT_SETUP,   SEPARATOR,       ID_EDIT_UNDO,
                          ID_EDIT_REDO,          SEPARATOR,       ID_EDIT_CUT,
                          ID_EDIT_COPY,          ID_EDIT_PASTE,   ID_EDIT_DELETE,
                          ID_EDIT_INSERT,        ID_EDIT_ADD,     SEPARATOR,
                          ID_VIEW_CONTROL_PANEL, ID_VIEW_SINGLE,  ID_VIEW_THUMBNAILS,
                          ID_VIEW_TABLE,         SEPARATOR,       ID_ZOOM_IN,
                          ID_ZOOM_OUT,           ID_ZOOM_DEFAULT, SEPARATOR,
                          ID_READ_CRACK,         SEPARATOR,       ID_HELP_TOPICS,
                          ID_APP_ABOUT};
    m_pToolBar = addToolBar(u"标准"_s);
    m_pToolBar->setObjectName(u"ToolBar"_s);
    m_pToolBar->setIconSize(QSize(kToolIconSize, kToolIconSize));
    for (int id : layout) {
        if (id == SEPARATOR) {
            m_pToolBar->addSeparator();
            continue;
        }
        QAction* action = Action(id);
        m_pToolBar->addAction(action);
        m_pToolBar->widgetForAction(action)->setFixedSize(kToolButtonSize, kToolButtonSize);
    }
    connect(m_pToolBar, &QToolBar::visibilityChanged, this, &CMainFrame::UpdateCommandStates);
}

void CMainFrame::CreateStatusBar() {
    // Prompts are temporary messages and hide the idle text while they show.
    m_pIdleLabel = new QLabel(u"就绪"_s, this);
    statusBar()->addWidget(m_pIdleLabel, 1);
    // Explicitly, so a message shown before the window (a file opened at start) still hides it.
    connect(statusBar(), &QStatusBar::messageChanged, m_pIdleLabel,
            [this](const QString& message) { m_pIdleLabel->setHidden(!message.isEmpty()); });
    m_pBeyondLimitLabel = new QLabel(this);
    statusBar()->addPermanentWidget(m_pBeyondLimitLabel);
    m_pDisagreeingLabel = new QLabel(this);
    statusBar()->addPermanentWidget(m_pDisagreeingLabel);
    m_pAdjustmentLabel = new QLabel(this);
    m_pAdjustmentLabel->hide();
    statusBar()->addPermanentWidget(m_pAdjustmentLabel);
}

void CMainFrame::UpdateRecentFileMenu() {
    const QStringList& files = m_recentFiles.Files();
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* action = Action(ID_FILE_MRU_FILE1 + i);
        if (i < files.size()) {
            QString path = QDir::toNativeSeparators(files[i]);
            action->setText(u"&%1 %2"_s.arg(i + 1).arg(path.replace(u'&', u"&&"_s)));
        } else {
            action->setText(u"最近的文件"_s);
        }
        // An empty list shows one disabled placeholder entry.
        action->setVisible(i < files.size() || i == 0);
    }
}
