#include "Screenshot.h"

#include "MainFrame.h"
#include "view/KerfanView.h"

#include <QAction>
#include <QCoreApplication>
#include <QPixmap>
#include <QStatusBar>

namespace {

constexpr int kShotWidth = 1600;
constexpr int kShotHeight = 900;

} // namespace

bool SaveScreenshot(CMainFrame& frame, const QString& path, const QList<int>& commands) {
    // A screen-less platform caps a maximised window at its small virtual screen, so the
    // maximised look is made by size, without the size grip a normal window has.
    frame.setWindowState(Qt::WindowNoState);
    frame.resize(kShotWidth, kShotHeight);
    frame.statusBar()->setSizeGripEnabled(false);
    frame.show();
    QCoreApplication::processEvents();
    for (const int id : commands)
        frame.Action(id)->trigger();
    QCoreApplication::processEvents();
    // Thumbnails arrive from background decodes; the picture shows them all.
    frame.Pictures().WaitForBackground(-1);
    QCoreApplication::processEvents();
    return frame.grab().save(path);
}
