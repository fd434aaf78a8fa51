#pragma once

namespace CLI {
class App;
}

namespace kerfan::cli {

// trend [--threshold MM] [--json|--csv] FILE...: the monitoring series on stdout.
void AddTrendCommand(CLI::App& app, int& exitStatus);

} // namespace kerfan::cli
