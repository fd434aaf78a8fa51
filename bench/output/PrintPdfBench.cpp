// The width report of a 300-point file (KERFAN_BENCH_POINTS for another), everything checked,
// as a PDF: reading the file as the program does, laying out and drawing every page, writing the
// PDF, against the plain work it cannot avoid (reading the file and decoding each picture once,
// one after another).
#include "dat/DatReader.h"
#include "fs/FilePath.h"
#include "model/CheckedItems.h"
#include "output/PdfWriter.h"
#include "render/PictureDecoder.h"

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using namespace kerfan;

bench::SampleFile* g_fixture = nullptr;

// Takes the components as an argument because BM_PrintPdfWidth checks the ones it has just read,
// not the fixture's model.
std::vector<CheckItemInfo> EverythingChecked(const ComponentList& components) {
    std::vector<ComponentChecks> checks;
    for (const auto& component : components)
        checks.push_back({true, std::vector<bool>(component->arrPoints.size(), true)});
    return CollectCheckedItems(checks, true);
}

void BM_PlainReadAndDecodeAll(benchmark::State& state) {
    for (auto _ : state) {
        // The bytes read here are not parsed; the decodes below take their pictures from the model
        // already in memory. The baseline thus holds the disk read and the decoding, without the
        // cost of building a model.
        if (!bench::ReadPlainly(g_fixture->file))
            state.SkipWithError("short read");
        for (const auto& component : g_fixture->model) {
            for (const auto& point : component->arrPoints)
                benchmark::DoNotOptimize(DecodePicture(*point->pPicture));
        }
    }
}

void BM_PrintPdfWidth(benchmark::State& state) {
    const std::string in = PathToUtf8(g_fixture->file);
    const std::string out = PathToUtf8(g_fixture->folder / "width.pdf");
    FileReason error;
    for (auto _ : state) {
        // This read leaves the pictures in the file, so loading them falls into the writing of the
        // report, still inside the timed loop. The components must stay alive until the PDF is
        // written.
        const ReadResult read = ReadDatLazily(in);
        if (!WriteReportPdf(out, read.components, EverythingChecked(read.components), REPORT_WIDTH,
                            error))
            state.SkipWithError(EnglishText(error).c_str());
    }
    // Each run writes to the same path, so this is the size of the last run's PDF, taken outside
    // the timing. 2,500,000 bytes give 2.5.
    state.counters["pdf_MB"] = static_cast<double>(fs::file_size(out)) / 1e6;
}

BENCHMARK(BM_PlainReadAndDecodeAll)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PrintPdfWidth)->Unit(benchmark::kMillisecond)->UseRealTime();

class PrintTargets : public bench::TargetReporter {
    void ReportTargets() override {
        // If reading and decoding take 400 ms, a ratio of 1.5 stands for 600 ms for the whole
        // report.
        PrintRatio("print-pdf width / (read + decode all)", "BM_PrintPdfWidth/",
                   "BM_PlainReadAndDecodeAll/", 1.5);
    }
};

} // namespace

int main(int argc, char** argv) {
    // Held until main returns, so that what it set up for drawing outlasts the benchmarks. Null
    // ends the program with 2, while a sample that cannot be written ends it with 1.
    const auto app = bench::StartDrawingBenchmarks(argc, argv);
    if (!app)
        return 2;

    const int points = bench::SamplePoints(300);
    const auto fixture = bench::WriteSampleFile("kerfan_print_bench", points);
    if (!fixture)
        return 1;
    g_fixture = fixture.get();
    std::printf("%d points, file %.1f MB\n", points,
                static_cast<double>(fs::file_size(fixture->file)) / 1e6);

    PrintTargets reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
