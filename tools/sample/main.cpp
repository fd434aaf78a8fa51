// kerfan-sample: writes realistic measurement files for trying the program, tests and benchmarks.
#include "SampleGenerator.h"

#include "dat/DatWriter.h"
#include "fs/FilePath.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>

namespace {

// Reports the outcome of one file: a summary on standard output, or the first failure's reason on
// standard error. The caller turns false into exit code 1.
bool Write(const kerfan::ComponentList& components, const std::string& outPath) {
    const kerfan::WriteResult result = kerfan::WriteDatFile(components, outPath, true);
    if (!result.Succeeded()) {
        std::cerr << "kerfan-sample: cannot write " << outPath << ": "
                  << kerfan::EnglishText(result.failures.front().reason) << '\n';
        return false;
    }
    std::size_t points = 0;
    for (const auto& component : components)
        points += component->arrPoints.size();
    std::cout << outPath << ": " << components.size() << " components, " << points << " points, "
              << kerfan::sample::PictureBytes(components) << " picture bytes\n";
    return true;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes a sample measurement file: concrete crack pictures with caliper marks, "
                 "depths and remarks.",
                 "kerfan-sample"};
    // Both ranges start at 1, so 0 can stand for an option that was not given.
    int nPoints = 0;
    int nRounds = 0;
    std::string outPath;
    app.add_option(
           "--points", nPoints,
           "Instead of the bundled sample, one component \"构件A\" of N points with pictures")
        ->check(CLI::Range(1, 10000));
    app.add_option("--rounds", nRounds,
                   "N monitoring rounds of the --points points (default 12), a month apart, "
                   "written into the folder OUT as 第01轮.dat…")
        ->check(CLI::Range(1, 120));
    app.add_option("OUT", outPath, "The measurement file (or with --rounds the folder) to write")
        ->required();
    // The macro returns from main by itself on a parse error or after printing help.
    CLI11_PARSE(app, argc, argv);

    kerfan::sample::SampleGenerator generator;
    if (nRounds > 0) {
        // All rounds are built in memory before the first file is written. The default of 12
        // points makes two components, of ten and two points.
        const auto rounds = generator.Rounds(nRounds, nPoints > 0 ? nPoints : 12);
        std::error_code ec;
        // With an error code the call does not throw, and a folder that already exists is no
        // error.
        std::filesystem::create_directories(kerfan::PathFromUtf8(outPath), ec);
        if (!rounds || ec) {
            std::cerr << "kerfan-sample: cannot make the rounds in " << outPath << '\n';
            return 1;
        }
        // Stops at the first file that cannot be written; the rounds before it stay on disk.
        for (std::size_t r = 0; r < rounds->size(); ++r) {
            // Joined as a path and turned back into UTF-8, the form in which Write takes and
            // prints it.
            const auto path =
                kerfan::PathFromUtf8(outPath) /
                kerfan::PathFromUtf8(kerfan::sample::RoundFileName(static_cast<int>(r)));
            if (!Write((*rounds)[r], kerfan::PathToUtf8(path)))
                return 1;
        }
        return 0;
    }
    // Only one of the two runs, so either sample starts from the beginning of the random stream.
    const auto components = nPoints > 0 ? generator.ManyPoints(nPoints) : generator.Bundled();
    if (!components) {
        std::cerr << "kerfan-sample: cannot encode the pictures: Qt has no JPEG image writer\n";
        return 1;
    }
    return Write(*components, outPath) ? 0 : 1;
}
