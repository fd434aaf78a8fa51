#include "Screenshot.h"

#include "CommandIds.h"
#include "MainFrame.h"

#include <QAction>
#include <QCoreApplication>
#include <QPixmap>

namespace {

constexpr int kShotWidth = 1600;
constexpr int kShotHeight = 900;

} // namespace

bool SaveScreenshot(CMainFrame& frame, const QString& path, bool bTableMode) {
    frame.setWindowState(Qt::WindowMaximized);
    frame.resize(kShotWidth, kShotHeight);
    frame.show();
    if (bTableMode)
        frame.Action(ID_VIEW_TABLE)->trigger();
    QCoreApplication::processEvents();
    return frame.grab().save(path);
}
