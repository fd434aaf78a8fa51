#pragma once

#include "DatBuilder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kerfan::test {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the built kerfan-cli with UTF-8 arguments and waits for it. With a file size limit, a
// file cannot grow past it, as on a disk that is full.
CliRun RunCli(const std::vector<std::string>& args, long long fileSizeLimit = 0);

// A path as the command line takes it.
std::string Arg(const std::filesystem::path& path);

// A small grey picture that decodes, encoded as PNG unless another format is named.
std::string PictureBytes(int width, int height, const char* format = "PNG");

RawComponent Named(const std::string& name, std::vector<RawPoint> points = {});

// A component whose header declares one point record more than follows it.
RawComponent CutShort();

} // namespace kerfan::test
