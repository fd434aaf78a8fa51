#pragma once

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/RecentFileList.h"

#include "AppTestSupport.h"

// A main window with the test's prompter and a recent-file list of its own.
struct FrameHost {
    CTestPrompter prompter;
    CRecentFileList recent{kRecentFileCount};
    CMainFrame frame{prompter, recent};
};
