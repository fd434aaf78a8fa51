#pragma once

#include "BenchSupport.h"

#include "app/ConsolePrompter.h"
#include "app/MainFrame.h"
#include "app/RecentFileList.h"

#include <QSize>

#include <functional>

namespace kerfan::bench {

// The main window as the user has it: shown at a given size, its questions answered on the
// console.
struct ShownFrame {
    explicit ShownFrame(QSize size);

    // What the user waits for after a command: every pane painted.
    static void Settle();

    CConsolePrompter prompter;
    CRecentFileList recent{4};
    CMainFrame frame{prompter, recent};
};

// The main() of a benchmark program that shows the main window: a QApplication, settings in a
// folder of their own (the frame reads them and the recent-file list writes them: never the
// user's), `prepare` (its fixtures; false ends with 1), then the benchmarks and the targets, and
// `finish` while the application still runs (to close windows kept across benchmarks).
int RunFrameBenchmarks(int argc, char** argv, const std::function<bool()>& prepare,
                       TargetReporter& reporter, const std::function<void()>& finish = {});

} // namespace kerfan::bench
