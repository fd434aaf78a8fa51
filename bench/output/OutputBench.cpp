// Picture export and the spreadsheet report of a 300-point file (KERFAN_BENCH_POINTS for
// another), each against plain work it cannot beat by much: decoding every picture and writing
// as many bitmap bytes plainly; saving the same file with kerfan-cli save-as, which also loads it
// and writes far more.
#include "fs/FilePath.h"
#include "model/CheckedItems.h"
#include "output/PictureExport.h"
#include "render/PictureDecoder.h"

#include "BenchSupport.h"

#include <QGuiApplication>
#include <QProcess>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numeric>
#include <vector>

namespace {

namespace fs = std::filesystem;

kerfan::bench::SampleFile* g_fixture = nullptr;
// Measured in main from one real export before any benchmark runs: the plain write takes its byte
// counts from here and BM_ExportBmp the number of files to expect.
std::vector<std::uintmax_t> g_bmpSizes; // of the files the export writes, one per point

fs::path ExportFolder() {
    return g_fixture->folder / "export";
}

std::vector<kerfan::CheckItemInfo> AllPoints() {
    std::vector<kerfan::ComponentChecks> checks;
    // The flags follow the model's order, one entry per component and one true per point, so a
    // component of 300 points gives a vector of 300 trues.
    for (const auto& component : g_fixture->model)
        checks.push_back({true, std::vector<bool>(component->arrPoints.size(), true)});
    return kerfan::CollectCheckedItems(checks, false);
}

// Each run starts from an empty folder, so every file takes its plain name.
void EmptyFolderUntimed(benchmark::State& state) {
    // Deleting the previous run's bitmaps is slow enough to blur the figures, so the clock stands
    // still for it. The folder itself goes too and is made again, which needs its parent, the
    // fixture's folder, to exist.
    state.PauseTiming();
    fs::remove_all(ExportFolder());
    fs::create_directory(ExportFolder());
    state.ResumeTiming();
}

kerfan::PictureExportResult ExportAll() {
    return kerfan::ExportPointBitmaps(g_fixture->model, AllPoints(),
                                      kerfan::PathToUtf8(ExportFolder()), {true, true, true});
}

void BM_DecodeAndWritePlainly(benchmark::State& state) {
    // One zeroed buffer as long as the largest bitmap serves every write, so the timed loop
    // allocates nothing for the bytes. Dereferencing max_element needs a non-empty list, so main
    // must have filled the sizes first.
    const std::vector<char> bytes(*std::max_element(g_bmpSizes.begin(), g_bmpSizes.end()));
    for (auto _ : state) {
        EmptyFolderUntimed(state);
        // Counts on across the components and is not reset for each: after a component of 200
        // points the next one starts at 200. It gives the file its name as well as its size, so a
        // restart would overwrite files.
        std::size_t i = 0;
        for (const auto& component : g_fixture->model) {
            for (const auto& point : component->arrPoints) {
                // The decoded picture is thrown away, as the bytes written are zeros;
                // DoNotOptimize keeps the compiler from dropping the result.
                benchmark::DoNotOptimize(kerfan::DecodePicture(*point->pPicture));
                const fs::path file = ExportFolder() / (std::to_string(i) + ".bmp");
                std::FILE* out = std::fopen(file.c_str(), "wb");
                // The test for null comes first, so fwrite is not reached without a file. After a
                // short write the file is still open and is closed below.
                if (!out || std::fwrite(bytes.data(), 1, g_bmpSizes[i], out) != g_bmpSizes[i])
                    state.SkipWithError("plain write failed");
                if (out)
                    std::fclose(out);
                ++i;
            }
        }
    }
}

void BM_ExportBmp(benchmark::State& state) {
    for (auto _ : state) {
        EmptyFolderUntimed(state);
        const kerfan::PictureExportResult result = ExportAll();
        // Comparing the counts also catches a partial export, such as 299 paths for 300 points.
        if (result.writtenPaths.size() != g_bmpSizes.size())
            state.SkipWithError("export failed");
    }
}

// The whole process, as a user of kerfan-cli waits for it.
void RunCli(benchmark::State& state, const QStringList& arguments) {
    QProcess process;
    process.start(QString::fromUtf8(KERFAN_CLI_PATH), arguments);
    // waitForFinished is also false when the process did not start or is still running after two
    // minutes, so the exit code is asked for only once the process has ended.
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        state.SkipWithError("kerfan-cli failed");
}

QString Utf8(const fs::path& path) {
    return QString::fromStdString(kerfan::PathToUtf8(path));
}

void BM_CliProcess(benchmark::State& state, const char* subcommand, const char* outName) {
    const fs::path out = g_fixture->folder / outName;
    for (auto _ : state) {
        // The command line is the subcommand, then the output, then the input.
        RunCli(state, {QString::fromUtf8(subcommand), Utf8(out), Utf8(g_fixture->file)});
        // Removing the output untimed lets every process create its file anew. After a failed run
        // there may be no file, which fs::remove accepts.
        state.PauseTiming();
        fs::remove(out);
        state.ResumeTiming();
    }
}

// UseRealTime also adds "/real_time" to the benchmark's name, which is why the names in
// ReportTargets end in a slash.
BENCHMARK(BM_DecodeAndWritePlainly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportBmp)->Unit(benchmark::kMillisecond)->UseRealTime();
// The work is done in a child process, whose processor time is not in this thread's, so only wall
// time can measure it.
BENCHMARK_CAPTURE(BM_CliProcess, save_as, "save-as", "saved.dat")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_CliProcess, report_xlsx, "report-xlsx", "report.xlsx")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

class OutputTargets : public kerfan::bench::TargetReporter {
    void ReportTargets() override {
        // At 200 ms for the plain work, a ratio of 1.5 stands for an export of 300 ms.
        PrintRatio("export-bmp / (decode + plain write)", "BM_ExportBmp/",
                   "BM_DecodeAndWritePlainly/", 1.5);
        PrintRatio("report-xlsx / save-as", "BM_CliProcess/report_xlsx/", "BM_CliProcess/save_as/",
                   1.5);
    }
};

} // namespace

int main(int argc, char** argv) {
    // The width text and the ruler's labels need fonts; no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform when the application is constructed, so the variable has to be set
    // before. Qt and then the benchmark library each take their own options out of argv; what is
    // left after both is an error.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    const int points = kerfan::bench::SamplePoints(300);
    const auto fixture = kerfan::bench::WriteSampleFile("kerfan_output_bench", points);
    if (!fixture)
        return 1;
    // Only borrowed: fixture owns the sample until main returns. ExportFolder and ExportAll read
    // this pointer, so it must be set before they are called.
    g_fixture = fixture.get();
    fs::create_directory(ExportFolder());
    // The loop's reference to a member keeps the whole temporary result alive until the loop ends.
    for (const std::string& path : ExportAll().writtenPaths)
        g_bmpSizes.push_back(fs::file_size(kerfan::PathFromUtf8(path)));
    // The plain write indexes the sizes by point, so a shorter list would be read past its end; a
    // mismatch therefore stops the program before any benchmark.
    if (g_bmpSizes.size() != static_cast<std::size_t>(points)) {
        std::fprintf(stderr, "kerfan_output_bench: the export did not write every point\n");
        return 1;
    }
    // The start value fixes the type of the sum, and an int zero could overflow with many
    // pictures. 300 files of 921654 bytes print as 276.5 MB.
    std::printf("%d points, %.1f MB of bitmaps\n", points,
                static_cast<double>(
                    std::accumulate(g_bmpSizes.begin(), g_bmpSizes.end(), std::uintmax_t{0})) /
                    1e6);

    OutputTargets reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
