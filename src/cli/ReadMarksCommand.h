#pragma once

namespace CLI {
class App;
}

namespace kerfan::cli {

// `read-marks [--json|--csv] [--check ITEM]... [--apply OUT] FILE...`: each checked point's
// crack read from its picture and its stored marks checked against it; with --apply, a file
// whose marks are the confident readings where the stored marks disagree.
void AddReadMarksCommand(CLI::App& app, int& exitStatus);

} // namespace kerfan::cli
