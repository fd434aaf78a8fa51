/*
 * Shows the main window for benchmarks and runs them in a fixed order: application, settings
 * folder, fixtures, benchmarks, cleanup.
 */
#include "ShownFrame.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace kerfan::bench {

ShownFrame::ShownFrame(QSize size) {
    frame.resize(size);
    frame.show();
}

void ShownFrame::Settle() {
    QApplication::processEvents();
}

int RunFrameBenchmarks(int argc, char** argv, const std::function<bool()>& prepare,
                       TargetReporter& reporter, const std::function<void()>& finish) {
    const auto app = StartDrawingBenchmarks<QApplication>(argc, argv);
    if (!app)
        return 2;
    QTemporaryDir settings;
    // Must precede prepare and any window, since QSettings objects created earlier would keep the
    // user's own path.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    if (!prepare())
        return 1;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Windows must close while app still exists.
    if (finish)
        finish();
    benchmark::Shutdown();
    return 0;
}

} // namespace kerfan::bench
