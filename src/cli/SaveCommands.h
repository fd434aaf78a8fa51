#pragma once

namespace CLI {
class App;
}

namespace kerfan::cli {

// `save-as OUT FILE...`: all components into the single file OUT.
void AddSaveAsCommand(CLI::App& app, int& exitStatus);

// `split --dir DIR FILE...`: one file per component, DIR/<name>.dat.
void AddSplitCommand(CLI::App& app, int& exitStatus);

} // namespace kerfan::cli
