// A change of the width limits in the running program on a file of one 300-point component: the
// tree, both tables, the status bar and the view judged afresh and painted, in each view mode.
#include "app/ConsolePrompter.h"
#include "app/MainFrame.h"
#include "app/RecentFileList.h"

#include "BenchSupport.h"

#include "view/KerfanView.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

using namespace kerfan;

constexpr int kPoints = 300;

bench::SampleFile* g_fixture = nullptr;

void BM_ChangeWidthLimits(benchmark::State& state) {
    CConsolePrompter prompter;
    CRecentFileList recent{4};
    CMainFrame frame{prompter, recent};
    frame.resize(1600, 900);
    frame.show();
    frame.OpenFiles({QString::fromStdString(g_fixture->file.string())}, false);
    switch (state.range(0)) {
    case VIEW_THUMBNAILS:
        frame.View()->OnViewThumbnails();
        break;
    case VIEW_TABLE:
        frame.View()->OnViewTable();
        break;
    default:
        break;
    }
    QApplication::processEvents();
    // Two settings that judge most points differently, taken in turn.
    WidthLimitSettings narrow;
    narrow.limits = {{0.1, 0.2}, DefaultWidthClassColours(3)};
    WidthLimitSettings wide;
    wide.limits = {{0.3, 0.5, 0.8, 1.2}, DefaultWidthClassColours(5)};
    bool bNarrow = false;
    for (auto _ : state) {
        bNarrow = !bNarrow;
        frame.ApplyWidthLimits(bNarrow ? narrow : wide);
        QApplication::processEvents(); // what the user waits for: every pane painted
    }
    if (frame.Doc().PointCount(0) != kPoints)
        state.SkipWithError("the file did not load");
}

BENCHMARK(BM_ChangeWidthLimits)
    ->Arg(VIEW_SINGLE)
    ->Arg(VIEW_THUMBNAILS)
    ->Arg(VIEW_TABLE)
    ->Unit(benchmark::kMillisecond);

class LimitsTargets : public bench::TargetReporter {
    void ReportTargets() override {
        PrintBelow("change of limits, single picture", "BM_ChangeWidthLimits/0", 50.0);
        PrintBelow("change of limits, thumbnails", "BM_ChangeWidthLimits/1", 50.0);
        PrintBelow("change of limits, table", "BM_ChangeWidthLimits/2", 50.0);
    }
};

} // namespace

int main(int argc, char** argv) {
    const auto app = bench::StartDrawingBenchmarks<QApplication>(argc, argv);
    if (!app)
        return 2;
    // The frame reads and the recent-file list writes settings: never the user's own.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());

    const auto fixture = bench::WriteSampleFile("kerfan_limits_bench", kPoints);
    if (!fixture)
        return 1;
    g_fixture = fixture.get();
    std::printf("one component of %d points\n", kPoints);

    LimitsTargets reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
