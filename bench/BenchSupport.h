#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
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

private:
    void Print(const std::string& label, double value, const char* unit, double target);

    std::map<std::string, double> m_times;
};

// A new folder under the system's temporary folder for the run's files.
std::filesystem::path FreshFolder(const std::string& prefix);

} // namespace kerfan::bench
