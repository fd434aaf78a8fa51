// The Edit menu in the running program on a file of two 300-point components: cutting a whole
// component and pasting it after the other, and reverting many point deletions, each with the
// tree, both tables and the view brought up to date and painted.
#include "ShownFrame.h"

#include "app/CommandIds.h"

#include <QAction>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

using namespace kerfan;

constexpr int kPoints = 300;
constexpr int kRevertedDeletions = 50;

bench::SampleFile* g_fixture = nullptr;

struct OpenFrame : bench::ShownFrame {
    OpenFrame() : ShownFrame(QSize(1600, 900)) {
        const QString file = QString::fromStdString(g_fixture->file.string());
        frame.OpenFiles({file, file}, false);
        Settle();
    }

    void Run(int nId) {
        frame.Action(nId)->trigger();
        Settle();
    }
};

void BM_CutAndPasteComponent(benchmark::State& state) {
    OpenFrame open;
    CKerfanDoc& doc = open.frame.Doc();
    for (auto _ : state) {
        doc.SelectItem(0, -1);
        open.Run(ID_EDIT_CUT);
        doc.SelectItem(0, -1);
        open.Run(ID_EDIT_PASTE);
    }
    if (doc.ComponentCount() != 2 || doc.PointCount(1) != kPoints)
        state.SkipWithError("the cut component did not come back");
}

void BM_RevertPointDeletions(benchmark::State& state) {
    OpenFrame open;
    CKerfanDoc& doc = open.frame.Doc();
    for (auto _ : state) {
        state.PauseTiming();
        doc.SelectItem(0, 0);
        for (int i = 0; i < kRevertedDeletions; ++i)
            open.Run(ID_EDIT_DELETE);
        state.ResumeTiming();
        open.Run(ID_EDIT_REVERT);
    }
    if (doc.PointCount(0) != kPoints)
        state.SkipWithError("the revert did not bring every point back");
}

BENCHMARK(BM_CutAndPasteComponent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RevertPointDeletions)->Unit(benchmark::kMillisecond)->Iterations(5);

class EditTargets : public bench::TargetReporter {
    void ReportTargets() override {
        PrintBelow("cut and paste of a 300-point component", "BM_CutAndPasteComponent/", 30.0);
        // Well within what feels immediate, though every step shows in the panes.
        PrintBelow("revert of 50 point deletions", "BM_RevertPointDeletions/", 100.0);
    }
};

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<bench::SampleFile> fixture;
    EditTargets reporter;
    return bench::RunFrameBenchmarks(
        argc, argv,
        [&] {
            fixture = bench::WriteSampleFile("kerfan_edit_commands_bench", kPoints);
            g_fixture = fixture.get();
            std::printf("two components of %d points\n", kPoints);
            return fixture != nullptr;
        },
        reporter);
}
