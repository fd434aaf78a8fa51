// kerfan-sample: writes realistic measurement files for trying the program, tests and benchmarks.
#include "SampleGenerator.h"

#include "dat/DatWriter.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{"Writes a sample measurement file: concrete crack pictures with caliper marks, "
                 "depths and remarks.",
                 "kerfan-sample"};
    int nPoints = 0;
    std::string outPath;
    app.add_option(
           "--points", nPoints,
           "Instead of the bundled sample, one component \"构件A\" of N points with pictures")
        ->check(CLI::Range(1, 10000));
    app.add_option("OUT", outPath, "The measurement file to write (UTF-8 path)")->required();
    CLI11_PARSE(app, argc, argv);

    kerfan::sample::SampleGenerator generator;
    const auto components = nPoints > 0 ? generator.ManyPoints(nPoints) : generator.Bundled();
    if (!components) {
        std::cerr << "kerfan-sample: cannot encode the pictures: Qt has no JPEG image writer\n";
        return 1;
    }
    const kerfan::WriteResult result = kerfan::WriteDatFile(*components, outPath, true);
    if (!result.Succeeded()) {
        std::cerr << "kerfan-sample: cannot write " << outPath << ": "
                  << kerfan::EnglishText(result.failures.front().reason) << '\n';
        return 1;
    }

    std::size_t points = 0;
    for (const auto& component : *components)
        points += component->arrPoints.size();
    std::cout << outPath << ": " << components->size() << " components, " << points << " points, "
              << kerfan::sample::PictureBytes(*components) << " picture bytes\n";
    return 0;
}
