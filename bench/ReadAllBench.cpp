// "全部判读" in the running program on a file of one 300-point component: from the command to
// the list of what was found, with the window's event loop timed throughout, against a serial
// decode of the same pictures (the work the reading cannot skip).
#include "ShownFrame.h"

#include "app/CommandIds.h"
#include "app/ReadingResultsDlg.h"
#include "render/PictureDecoder.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

using namespace kerfan;

constexpr int kPoints = 300;
constexpr int kTickMs = 5;

bench::SampleFile* g_fixture = nullptr;
double g_longestStallMs = 0;

void BM_ReadAll(benchmark::State& state) {
    bench::ShownFrame shown{QSize(1600, 900)};
    CMainFrame& frame = shown.frame;
    frame.OpenFiles({QString::fromStdString(g_fixture->file.string())}, false);
    bench::ShownFrame::Settle();
    // A timer that a busy event loop would hold up: the longest gap between its ticks is how
    // long the window did not answer.
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(kTickMs);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        g_longestStallMs = std::max(g_longestStallMs, static_cast<double>(sinceTick.restart()));
    });
    for (auto _ : state) {
        const CReadingResultsDlg* before = frame.ReadingResults();
        sinceTick.start();
        ticker.start();
        frame.Action(ID_READ_ALL)->trigger();
        while (frame.ReadingResults() == before)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        bench::ShownFrame::Settle();
        ticker.stop();
    }
    if (frame.Doc().PointCount(0) != kPoints || !frame.Doc().Reading(0, kPoints - 1))
        state.SkipWithError("the points were not read");
}

BENCHMARK(BM_ReadAll)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SerialDecode(benchmark::State& state) {
    for (auto _ : state)
        for (const auto& point : g_fixture->model.front()->arrPoints)
            benchmark::DoNotOptimize(DecodePictureInPass(*point->pPicture));
}

BENCHMARK(BM_SerialDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

class ReadAllTargets : public bench::TargetReporter {
    void ReportTargets() override {
        PrintBelow("read all of 300 points in the program", "BM_ReadAll/", 1000.0);
        Print("longest the window waited meanwhile", g_longestStallMs, " ms", 100.0);
    }
};

} // namespace

int main(int argc, char** argv) {
    std::unique_ptr<bench::SampleFile> fixture;
    ReadAllTargets reporter;
    return bench::RunFrameBenchmarks(
        argc, argv,
        [&] {
            fixture = bench::WriteSampleFile("kerfan_read_all_bench", kPoints);
            g_fixture = fixture.get();
            std::printf("one component of %d points\n", kPoints);
            return fixture != nullptr;
        },
        reporter);
}
