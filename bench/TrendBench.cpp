// The trend analysis of twelve rounds of the 300-point file (12 × 49 MB) in the running program:
// from the chosen files to the filled window, and choosing another point (its plot and twelve
// pictures drawn). The rounds are written by kerfan-sample in a process of its own, so the peak
// memory reported is the program's alone.
#include "ShownFrame.h"

#include "app/TrendWindow.h"

#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <memory>

namespace {

using namespace kerfan;

constexpr int kRounds = 12;
constexpr int kPoints = 300;

QString g_rounds;

struct Frame : bench::ShownFrame {
    Frame() : ShownFrame(QSize(1000, 700)) {}

    // What the user waits for: the window shown with the first point's plot and pictures.
    CTrendWindow* Open() {
        frame.ShowTrend({g_rounds});
        Settle();
        return frame.findChild<CTrendWindow*>();
    }
};

void BM_OpenTrendWindow(benchmark::State& state) {
    Frame host;
    for (auto _ : state) {
        CTrendWindow* window = host.Open();
        state.PauseTiming();
        if (!window || window->Series().points.size() != kPoints) {
            state.SkipWithError("the window did not open on every point");
            return;
        }
        delete window;
        state.ResumeTiming();
    }
}

void BM_SelectAnotherPoint(benchmark::State& state) {
    Frame host;
    CTrendWindow* window = host.Open();
    if (!window) {
        state.SkipWithError("the window did not open");
        return;
    }
    std::size_t point = 0;
    for (auto _ : state) {
        point = (point + 7) % kPoints;
        window->SelectPoint(point);
        bench::ShownFrame::Settle();
    }
}

BENCHMARK(BM_OpenTrendWindow)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SelectAnotherPoint)->Unit(benchmark::kMillisecond);

class TrendTargets : public bench::TargetReporter {
    void ReportTargets() override {
        PrintBelow("12 rounds of 300 points to the filled trend window", "BM_OpenTrendWindow/",
                   1000.0);
        PrintBelow("another point: plot and 12 pictures", "BM_SelectAnotherPoint/", 50.0);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        Print("peak memory of the program with the trend window",
              static_cast<double>(usage.ru_maxrss) / 1024.0, "MB", 200.0);
    }
};

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir rounds;
    TrendTargets reporter;
    return bench::RunFrameBenchmarks(
        argc, argv,
        [&] {
            g_rounds = rounds.path();
            QProcess sample;
            sample.start(QStringLiteral(KERFAN_SAMPLE_PROGRAM),
                         {QStringLiteral("--rounds"), QString::number(kRounds),
                          QStringLiteral("--points"), QString::number(kPoints), g_rounds});
            if (!sample.waitForFinished(-1) || sample.exitCode() != 0) {
                std::fprintf(stderr,
                             "kerfan_trend_bench: kerfan-sample could not write the rounds\n");
                return false;
            }
            std::printf("%d rounds of %d points\n", kRounds, kPoints);
            return true;
        },
        reporter);
}
