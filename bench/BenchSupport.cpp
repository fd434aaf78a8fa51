/*
 * Builds the sample measurement file that benchmarks work on and compares their timings with
 * targets. WriteSampleFile writes the file into a temporary folder and reads it back; destroying
 * the SampleFile deletes that folder. TargetReporter stores times by key as runs are reported and
 * looks them up in Finalize, so PrintBelow and PrintRatio stay silent about a benchmark that did
 * not run.
 */
#include "BenchSupport.h"

#include "sample/SampleGenerator.h"

#include "dat/DatReader.h"
#include "dat/DatWriter.h"
#include "dat/PictureBlocks.h"
#include "fs/FilePath.h"

#include <cstdio>
#include <iostream>
#include <random>

namespace kerfan::bench {

void TargetReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // With repetitions only the median aggregate is kept; without them there is no median, so
        // the single run counts. A benchmark named BM_Load without arguments is stored under
        // "BM_Load/".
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
    // Checking count first keeps operator[] from inserting a zero for a missing key. Times of 45
    // and 30 ms give 1.5, which still meets a target of 1.5.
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

namespace {

namespace fs = std::filesystem;

fs::path FreshFolder(const std::string& prefix) {
    std::random_device device;
    const fs::path folder =
        fs::temp_directory_path() / (prefix + std::to_string(device()) + std::to_string(device()));
    fs::create_directories(folder);
    return folder;
}

} // namespace

SampleFile::~SampleFile() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(folder, ec);
}

int SamplePoints(int fallback) {
    // An unset or non-numeric variable reads as 0, so it takes the fallback just as a negative
    // count does.
    const int points = qEnvironmentVariableIntValue("KERFAN_BENCH_POINTS");
    return points > 0 ? points : fallback;
}

std::unique_ptr<SampleFile> WriteSampleFile(const std::string& program, int points) {
    auto model = sample::SampleGenerator().ManyPoints(points);
    if (!model) {
        std::cerr << program << ": cannot encode the sample pictures (no JPEG writer)\n";
        return nullptr;
    }
    auto sample = std::make_unique<SampleFile>();
    sample->folder = FreshFolder(program + "-");
    sample->file = sample->folder / "points.dat";
    // Returning early from here destroys the sample, which removes the folder just made.
    if (!WriteDatFile(*model, PathToUtf8(sample->file), true).Succeeded()) {
        std::cerr << program << ": cannot write " << sample->file << '\n';
        return nullptr;
    }
    // The model as loaded, as the program would hold it.
    sample->model = ReadDatLazily(PathToUtf8(sample->file)).components;
    return sample;
}

bool ReadPlainly(const fs::path& path) {
    constexpr std::size_t kChunk = 1 << 20;
    const auto size = static_cast<std::size_t>(fs::file_size(path));
    // Memory as the reader gets it, so neither pays page faults the other avoids.
    PictureBlocks blocks(size);
    char* const buffer = blocks.Reserve(size);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::size_t done = 0;
    while (done < size) {
        // A file of 2,500,000 bytes takes two reads of 1,048,576 and one of 402,848. A read of 0
        // bytes ends the loop, leaving done below size.
        const std::size_t n = std::fread(buffer + done, 1, std::min(kChunk, size - done), file);
        if (n == 0)
            break;
        done += n;
    }
    std::fclose(file);
    benchmark::DoNotOptimize(buffer);
    benchmark::ClobberMemory();
    return done == size;
}

} // namespace kerfan::bench
