#pragma once

namespace CLI {
class App;
}

namespace kerfan::cli {

// `info FILE...`: the loaded model as JSON on stdout.
void AddInfoCommand(CLI::App& app, int& exitStatus);

} // namespace kerfan::cli
