#include "BenchSupport.h"

#include <cstdio>
#include <random>

namespace kerfan::bench {

void TargetReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        if ((median || single) && !run.error_occurred)
            m_times[run.run_name.function_name + "/" + run.run_name.args] =
                run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
}

void TargetReporter::Finalize() {
    ConsoleReporter::Finalize();
    ReportTargets();
}

void TargetReporter::PrintBelow(const std::string& label, const std::string& key, double targetMs) {
    if (m_times.count(key))
        Print(label, m_times[key], " ms", targetMs);
}

void TargetReporter::PrintRatio(const std::string& label, const std::string& work,
                                const std::string& baseline, double target) {
    if (m_times.count(work) && m_times.count(baseline))
        Print(label, m_times[work] / m_times[baseline], "", target);
}

void TargetReporter::Print(const std::string& label, double value, const char* unit,
                           double target) {
    char line[160];
    std::snprintf(line, sizeof line, "%-40s %8.3f%s (target <= %.2f%s: %s)\n", label.c_str(), value,
                  unit, target, unit, value <= target ? "met" : "MISSED");
    GetOutputStream() << line;
}

std::filesystem::path FreshFolder(const std::string& prefix) {
    std::random_device device;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        (prefix + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace kerfan::bench
