// Moving through a long component in the running program: stepping to the next point with the
// Down key, selecting a point in the tree and switching to the table mode, each until every pane
// is painted, on one component of 100, 1,000 and 10,000 points. Each must fit in one frame.
#include "ShownFrame.h"

#include "app/CommandIds.h"
#include "panel/ClassView.h"
#include "panel/ViewTree.h"
#include "view/KerfanView.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTreeWidgetItem>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace kerfan;

constexpr int kSizes[] = {100, 1000, 10000};
constexpr double kFrameMs = 16.0;

// The program with one file of `points` points open in a shown 1600 x 900 window.
struct OpenFrame : bench::ShownFrame {
    explicit OpenFrame(int points) : ShownFrame(QSize(1600, 900)), nPoints(points) {
        fixture = bench::WriteSampleFile("kerfan_navigation_bench", points);
        if (!fixture)
            return;
        QElapsedTimer timer;
        timer.start();
        frame.OpenFiles({QString::fromStdString(fixture->file.string())}, false);
        Settle();
        dOpenMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }

    int nPoints;
    std::unique_ptr<bench::SampleFile> fixture;
    double dOpenMs = 0;
};

// One window at a time: the larger files take their memory only while they are measured.
std::unique_ptr<OpenFrame> g_open;

OpenFrame* Open(benchmark::State& state, int points) {
    if (!g_open || g_open->nPoints != points) {
        g_open.reset();
        g_open = std::make_unique<OpenFrame>(points);
    }
    if (!g_open->fixture || g_open->frame.Doc().PointCount(0) != points) {
        state.SkipWithError("the file did not open");
        return nullptr;
    }
    return g_open.get();
}

// Each step timed on its own; the median is what the user feels.
std::map<std::string, double> g_medianMs;

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// The main thread's processor time in ms: where other work shares the cores, the wall time
// also counts the waits for a core.
double MainThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

template <typename Step>
void TimeSteps(benchmark::State& state, const std::string& key, Step step) {
    std::vector<double> wall;
    std::vector<double> cpu;
    QElapsedTimer timer;
    for (auto _ : state) {
        timer.start();
        const double start = MainThreadCpuMs();
        step(state);
        OpenFrame::Settle();
        cpu.push_back(MainThreadCpuMs() - start);
        wall.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    state.counters["median_ms"] = g_medianMs[key] = Median(std::move(wall));
    state.counters["median_cpu_ms"] = g_medianMs[key + "/cpu"] = Median(std::move(cpu));
}

std::string Key(const char* name, int points) {
    return std::string(name) + "/" + std::to_string(points);
}

void BM_Open(benchmark::State& state, int points) {
    g_open.reset();
    for (auto _ : state) {
        OpenFrame* open = Open(state, points);
        if (open)
            state.counters["open_ms"] = open->dOpenMs;
    }
}

// The Down key in the single-picture view, wrapping to the first point at the end.
void BM_StepDown(benchmark::State& state, int points) {
    OpenFrame* open = Open(state, points);
    if (!open)
        return;
    CKerfanDoc& doc = open->frame.Doc();
    open->frame.Action(ID_VIEW_SINGLE)->trigger();
    doc.SelectItem(0, 0);
    OpenFrame::Settle();
    CKerfanView* view = open->frame.View();
    TimeSteps(state, Key("step", points), [&](benchmark::State& s) {
        if (doc.CurPoint() + 1 >= points) {
            s.PauseTiming();
            doc.SelectItem(0, 0);
            OpenFrame::Settle();
            s.ResumeTiming();
        }
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(view, &down);
    });
}

// A click on a point item in the tree, alternately near the top and far down the component.
void BM_TreeSelect(benchmark::State& state, int points) {
    OpenFrame* open = Open(state, points);
    if (!open)
        return;
    CClassView* panel = open->frame.ClassView();
    open->frame.Action(ID_VIEW_SINGLE)->trigger();
    OpenFrame::Settle();
    int n = 0;
    TimeSteps(state, Key("tree", points), [&](benchmark::State&) {
        n = (n + points / 2 + 1) % points;
        panel->Tree()->setCurrentItem(panel->FindItem(0, n));
    });
    if (open->frame.Doc().CurPoint() != n)
        state.SkipWithError("the tree's selection did not reach the document");
}

// From the single picture to the table mode; each time on another point.
void BM_SwitchToTable(benchmark::State& state, int points) {
    OpenFrame* open = Open(state, points);
    if (!open)
        return;
    CKerfanDoc& doc = open->frame.Doc();
    int n = 0;
    TimeSteps(state, Key("table", points), [&](benchmark::State& s) {
        s.PauseTiming();
        open->frame.Action(ID_VIEW_SINGLE)->trigger();
        n = (n + points / 3 + 1) % points;
        doc.SelectItem(0, n);
        OpenFrame::Settle();
        s.ResumeTiming();
        open->frame.Action(ID_VIEW_TABLE)->trigger();
    });
}

class NavigationTargets : public bench::TargetReporter {
    void ReportTargets() override {
        for (const int points : kSizes)
            for (const auto& [name, label] : kFigures) {
                const std::string key = Key(name, points);
                const std::string at = " at " + std::to_string(points) + " points";
                Print(label + at, g_medianMs[key], " ms", kFrameMs);
                Print(label + at + ", main thread's CPU", g_medianMs[key + "/cpu"], " ms",
                      kFrameMs);
            }
    }

    static constexpr std::pair<const char*, const char*> kFigures[] = {
        {"step", "step down (median)"},
        {"tree", "tree selection (median)"},
        {"table", "switch to table mode (median)"},
    };
};

} // namespace

int main(int argc, char** argv) {
    NavigationTargets reporter;
    return bench::RunFrameBenchmarks(
        argc, argv,
        [] {
            // Grouped by size, so that each file is made and opened once.
            for (const int points : kSizes) {
                const std::string n = std::to_string(points);
                benchmark::RegisterBenchmark(("BM_Open/" + n).c_str(), BM_Open, points)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(1);
                benchmark::RegisterBenchmark(("BM_StepDown/" + n).c_str(), BM_StepDown, points)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(200);
                benchmark::RegisterBenchmark(("BM_TreeSelect/" + n).c_str(), BM_TreeSelect, points)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(50);
                benchmark::RegisterBenchmark(("BM_SwitchToTable/" + n).c_str(), BM_SwitchToTable,
                                             points)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(30);
            }
            return true;
        },
        reporter, [] { g_open.reset(); });
}
