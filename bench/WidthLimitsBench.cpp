// A change of the width limits in the running program on a file of one 300-point component: the
// tree, both tables, the status bar and the view judged afresh and painted, in each view mode.
#include "ShownFrame.h"

#include "view/KerfanView.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

using namespace kerfan;

constexpr int kPoints = 300;

bench::SampleFile* g_fixture = nullptr;

void BM_ChangeWidthLimits(benchmark::State& state) {
    bench::ShownFrame shown{QSize(1600, 900)};
    CMainFrame& frame = shown.frame;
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
    bench::ShownFrame::Settle();
    // Two settings that judge most points differently, taken in turn.
    WidthLimitSettings narrow;
    narrow.limits = {{0.1, 0.2}, DefaultWidthClassColours(3)};
    WidthLimitSettings wide;
    wide.limits = {{0.3, 0.5, 0.8, 1.2}, DefaultWidthClassColours(5)};
    bool bNarrow = false;
    for (auto _ : state) {
        bNarrow = !bNarrow;
        frame.Doc().SetWidthSettings(bNarrow ? narrow : wide);
        bench::ShownFrame::Settle();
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
    std::unique_ptr<bench::SampleFile> fixture;
    LimitsTargets reporter;
    return bench::RunFrameBenchmarks(
        argc, argv,
        [&] {
            fixture = bench::WriteSampleFile("kerfan_limits_bench", kPoints);
            g_fixture = fixture.get();
            std::printf("one component of %d points\n", kPoints);
            return fixture != nullptr;
        },
        reporter);
}
