#pragma once

#include "model/Compotent.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace kerfan::bench {

// The console output, then each figure against its target. Figures are the medians when
// repetitions were asked for, keyed "function/args" ("function/" without arguments).
class TargetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

protected:
    virtual void ReportTargets() = 0;

    // A time in milliseconds against its target.
    void PrintBelow(const std::string& label, const std::string& key, double targetMs);
    // A ratio of two times against its target.
    void PrintRatio(const std::string& label, const std::string& work, const std::string& baseline,
                    double target);
    // Any other figure against its target.
    void Print(const std::string& label, double value, const char* unit, double target);

private:
    std::map<std::string, double> m_times;
};

// The sample's many-point file in a folder of its own, removed with it, and its components as
// the program loads them (pictures left in the file).
struct SampleFile {
    ~SampleFile();

    std::filesystem::path folder;
    std::filesystem::path file;
    ComponentList model;
};

// Null, after telling why on stderr, when the sample cannot be made.
std::unique_ptr<SampleFile> WriteSampleFile(const std::string& program, int points);
// The points of the sample file: KERFAN_BENCH_POINTS when set, else `fallback`.
int SamplePoints(int fallback);

// What a benchmark program that draws needs before it runs: a GUI application (a QApplication
// where widgets are drawn), offscreen unless a platform is chosen, and the benchmark library.
// Null after an unknown argument.
template <class Application = QGuiApplication>
std::unique_ptr<Application> StartDrawingBenchmarks(int& argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<Application>(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return nullptr;
    return app;
}

// The plain operation a load cannot beat: the whole file into memory. False on a short read.
bool ReadPlainly(const std::filesystem::path& file);

} // namespace kerfan::bench
