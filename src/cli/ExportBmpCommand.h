#pragma once

namespace CLI {
class App;
}

namespace kerfan::cli {

// `export-bmp --dir DIR [--marks] [--ruler] [--width] [--check ITEM]... FILE...`: one BMP file
// per checked point.
void AddExportBmpCommand(CLI::App& app, int& exitStatus);

} // namespace kerfan::cli
